#pragma once
// Where the focus of keys and controllers may go: the controls a finger could press now (on screen,
// not covered by anything in front), the nearest one in a direction, and where a screen starts.

#include "engine/ui/NavigationEvents.h"

namespace engine {

class ScrollRect;
class SceneObject;
class Selectable;

class Navigation {
 public:
  // Interactable, navigable, and the front-most thing at some point of its rectangle. A control in
  // a scroll view counts while the view itself is reachable, scrolled out of sight or not: moving
  // the focus there scrolls it into view.
  static bool Reachable(const Selectable& s);
  // The reachable control nearest to `from` in `direction`, favouring the ones straight ahead, or
  // nullptr at the edge of the screen.
  static Selectable* Find(const Selectable& from, MoveDirection direction);
  // Where the focus starts on what is on screen: a reachable control marked startsFocused, else the
  // first in reading order (top row first, then left to right); nullptr when none is reachable.
  static Selectable* Start();
  // The scroll view whose content holds `object`, or nullptr.
  static ScrollRect* EnclosingScrollRect(const SceneObject& object);
};

}  // namespace engine
