#include "engine/anim/AnimationEventReceiver.h"

#include "engine/core/SceneObject.h"

namespace engine {

void AnimationEventReceiver::Dispatch(SceneObject& object, const std::vector<std::string>& names) {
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
