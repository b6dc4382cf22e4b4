#pragma once
// What a clip player tells when its clip passes a named event: every component of the animated
// object that implements this hears the name, so clips reach behaviour without the engine knowing it.

#include <string>
#include <vector>

namespace engine {

struct AnimationEvent;
class SceneObject;

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void AnimationStringEvent(const std::string& name) = 0;

  // Tells every receiver on `object` the name of each of `events`, in order, and empties
  // `events`. A receiver may stop, switch or change the clip, or destroy the object, while being
  // told: the names are copied first. Thousands of bodies play clips with events and have no
  // receiver; for them this only looks.
  static void Dispatch(SceneObject& object, std::vector<const AnimationEvent*>& events);
};

}  // namespace engine
