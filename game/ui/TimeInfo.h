#pragma once
// The match clock on the HUD: minutes and seconds left, and the big final countdown.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

namespace game {

class TimeInfo {
 public:
  engine::Handle<engine::Text> text_time;
  engine::Handle<engine::SceneObject> obj_countDown;
  engine::Handle<engine::Text> text_countDown;
  float countDown = 10;  // s, >= 0: the countdown shows from this much time left

  // From the current match's remaining time; nothing changes without a match.
  void TimeShow();
  // `remain` in seconds; a clock running past the end reads zero.
  void Show(float remain);
};

}  // namespace game
