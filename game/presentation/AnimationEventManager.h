#pragma once
// The receiving end of the named events that animation clips fire: callbacks register under an
// event's name, for every event or only the next one.

#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "game/presentation/EventCell.h"

namespace game {

class AnimationEventManager : public engine::Component, public engine::AnimationEventReceiver {
 public:
  virtual void AddGeneralEvent(const std::string& eventName, AnimationCallback callback) = 0;
  virtual void RemoveEvent(const std::string& eventName, const AnimationCallback& callback) = 0;
  virtual void AddOnceEvent(const std::string& eventName, AnimationCallback callback) = 0;
  // Called by the clips on this object.
  void AnimationStringEvent(const std::string& name) override = 0;
};

}  // namespace game
