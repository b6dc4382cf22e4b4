#pragma once
// What a clip player tells when its clip passes a named event: every component of the animated
// object that implements this hears the name, so clips reach behaviour without the engine knowing it.

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void AnimationStringEvent(const std::string& name) = 0;

  // Tells every receiver on `object` each name in order. A receiver may stop or switch the clip,
  // or destroy the object, while being told: the names are the player's own copy.
  static void Dispatch(SceneObject& object, const std::vector<std::string>& names);
};

}  // namespace engine
