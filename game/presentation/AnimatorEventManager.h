#pragma once
// Forwards the events fired by the clips of its object to the callbacks registered under each
// event's name, in the order of its event list; drops them while disabled.

#include <string>
#include <string_view>
#include <vector>

#include "game/presentation/AnimationEventManager.h"

namespace game {

class AnimatorEventManager : public AnimationEventManager {
  THRONG_COMPONENT(AnimatorEventManager)
 public:
  std::vector<EventCell> eventList;

  // An empty name is ignored.
  void AddGeneralEvent(const std::string& eventName, AnimationCallback callback) override;
  void RemoveEvent(const std::string& eventName, const AnimationCallback& callback) override;
  void AddOnceEvent(const std::string& eventName, AnimationCallback callback) override;
  void AnimationStringEvent(const std::string& name) override;

  // The first cell of that name, or nullptr. Valid until the list changes.
  EventCell* FindeEventCell(std::string_view eventName);

 private:
  EventCell& CellFor(const std::string& eventName);
};

}  // namespace game
