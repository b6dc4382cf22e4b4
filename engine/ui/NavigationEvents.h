#pragma once
// The handler interfaces for what keys and controllers do to the interface besides pressing: moving
// the focus (a control may take the move itself) and turning the mouse wheel over an element.

#include "engine/math/Vector.h"

namespace engine {

enum class MoveDirection { Left, Right, Up, Down };

// The focused control is asked first; true when it used the move (a slider steps its value), so
// the focus stays.
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual bool OnMove(MoveDirection direction) = 0;
};

// Wheel notches: x to the right, y away from the user.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(Vector2 amount) = 0;
};

}  // namespace engine
