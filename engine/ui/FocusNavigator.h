#pragma once
// The focus of keys and controllers, run by the event system each frame: arrows, WASD, the D-pad
// and the left stick move it to the nearest control that way (repeating while held); Enter, Space
// and A press the focused control as a tap would; the right stick scrolls the scroll view round the
// focus. The first key only shows where the focus is. When the focused control goes (its screen
// closed or covered), the focus goes back to the last control it left that is there again, else to
// where the screen starts.

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/NavigationEvents.h"

namespace engine {

class EventSystem;
class ScrollRect;
class Selectable;

class FocusNavigator {
 public:
  float repeatDelay = 0.4f;      // s a direction is held before it repeats, > 0
  float repeatInterval = 0.12f;  // s between repeats, > 0
  float stickThreshold = 0.5f;   // 0..1 of the left stick's travel that counts as a direction
  float scrollDeadZone = 0.2f;   // 0..1 of the right stick's travel ignored as drift
  float scrollSpeed = 1400;      // reference pixels per second at the right stick's full tilt, >= 0

  // Runs the frame's keys and sticks; returns how often the back key (Escape, B) was pressed.
  int Update(EventSystem& events);
  // The pointer took over: the focus hides until the next key.
  void Hide() { visible_ = false; }
  bool visible() const { return visible_; }

 private:
  Selectable* Current(EventSystem& events) const;
  void Move(EventSystem& events, MoveDirection direction);
  void Submit(EventSystem& events);
  // Shows the focus, moving it first when it is not on a reachable control; true when it moved.
  bool Reveal(EventSystem& events);
  void Focus(EventSystem& events, Selectable* target);
  Selectable* Recalled() const;
  void StickStep(EventSystem& events, float now);
  void Scroll(EventSystem& events, float dt);

  bool visible_ = false;
  std::vector<Handle<Selectable>> history_;  // controls focused before, oldest first
  std::optional<MoveDirection> heldDirection_;
  int heldKey_ = -1;  // the KeyCode whose hold repeats heldDirection_
  float keyRepeatAt_ = 0;
  std::optional<MoveDirection> stickDirection_;
  float stickRepeatAt_ = 0;
};

}  // namespace engine
