#include "engine/anim/AnimationEventReceiver.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/SceneObject.h"

namespace engine {

void AnimationEventReceiver::Dispatch(SceneObject& object, std::vector<const AnimationEvent*>& events) {
  if (events.empty()) return;
  std::vector<std::string> names;
  if (object.GetComponent<AnimationEventReceiver>()) {
    for (const AnimationEvent* e : events) names.push_back(e->name);
  }
  events.clear();
  Handle<SceneObject> alive(&object);
  for (const std::string& name : names) {
    // Looked up per event: a receiver may add or remove receivers, or destroy the object.
    if (!alive) return;
    for (AnimationEventReceiver* receiver : object.GetComponents<AnimationEventReceiver>()) {
      receiver->AnimationStringEvent(name);
    }
  }
}

}  // namespace engine
