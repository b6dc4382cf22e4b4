#pragma once
// Lets keys and controllers reach a scroll view that holds no controls of its own (a page of text):
// the view takes the focus, a move along its axis scrolls it a step, and at its end the focus moves
// on to the next control that way. Put it beside the ScrollRect.

#include "engine/ui/NavigationEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ScrollFocus : public Selectable, public IMoveHandler {
  THRONG_COMPONENT(ScrollFocus)
 public:
  float step = 160;  // reference pixels a key press scrolls, > 0

  ScrollFocus() {
    pressedScale = 1;
    transition = Transition::None;  // the focus frame shows it; a tinted page of text would not help
  }
  bool OnMove(MoveDirection direction) override;
};

}  // namespace engine
