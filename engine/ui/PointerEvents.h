#pragma once
// The pointer's state as handlers see it, and the handler interfaces an element's components
// implement to take pointer events.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

namespace engine {

struct PointerEventData {
  Vector2 position;             // drawable pixels, origin lower left
  Vector2 delta;                // since the previous pointer event
  Vector2 pressPosition;        // where it went down
  bool dragging = false;        // moved past the drag threshold since it went down
  Handle<SceneObject> pressed;  // the element that took the press
  Handle<SceneObject> hovered;  // the element it is over that takes enter and exit
  Handle<SceneObject> dragged;  // the element that takes its drags
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The selected element (a focused input field) hears when another press takes the selection away.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine
