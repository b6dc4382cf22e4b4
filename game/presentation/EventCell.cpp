#include "game/presentation/EventCell.h"

namespace game {

void EventCell::OnEvent() {
  std::vector<AnimationCallback> once = std::move(onceEvent);
  onceEvent.clear();
  for (const AnimationCallback& callback : once) {
    if (callback && *callback) (*callback)();
  }
  std::vector<AnimationCallback> general = generalEvent;
  for (const AnimationCallback& callback : general) {
    if (callback && *callback) (*callback)();
  }
}

}  // namespace game
