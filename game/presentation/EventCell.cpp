#include "game/presentation/EventCell.h"

namespace game {

namespace {

// The lists being run, kept from one event to the next (bodies fire footsteps every few frames);
// an event fired by a callback while another runs gets lists of its own.
thread_local std::vector<AnimationCallback> keptOnce;
thread_local std::vector<AnimationCallback> keptGeneral;
thread_local int running = 0;

}  // namespace

void EventCell::OnEvent() {
  std::vector<AnimationCallback> ownOnce, ownGeneral;
  std::vector<AnimationCallback>& once = running == 0 ? keptOnce : ownOnce;
  std::vector<AnimationCallback>& general = running == 0 ? keptGeneral : ownGeneral;
  ++running;
  once.swap(onceEvent);
  onceEvent.clear();
  general.assign(generalEvent.begin(), generalEvent.end());
  for (const AnimationCallback& callback : once) {
    if (callback && *callback) (*callback)();
  }
  for (const AnimationCallback& callback : general) {
    if (callback && *callback) (*callback)();
  }
  once.clear();
  general.clear();
  --running;
}

}  // namespace game
