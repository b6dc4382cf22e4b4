#include "engine/anim/AnimationEventReceiver.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The copied names and the receivers told, kept from one dispatch to the next. A dispatch set off
// by a receiver while another runs gets buffers of its own.
struct Told {
  std::vector<std::string> names;
  std::vector<AnimationEventReceiver*> receivers;
};
thread_local Told kept;
thread_local int dispatching = 0;

}  // namespace

void AnimationEventReceiver::Dispatch(SceneObject& object, std::vector<const AnimationEvent*>& events) {
  if (events.empty()) return;
  Told own;
  Told& told = dispatching == 0 ? kept : own;
  ++dispatching;
  size_t count = 0;
  if (object.GetComponent<AnimationEventReceiver>()) {
    if (told.names.size() < events.size()) told.names.resize(events.size());
    for (const AnimationEvent* e : events) told.names[count++].assign(e->name);
  }
  events.clear();
  Handle<SceneObject> alive(&object);
  for (size_t i = 0; i < count && alive; ++i) {
    // Looked up per event: a receiver may add or remove receivers, or destroy the object.
    object.GetComponents(told.receivers);
    for (AnimationEventReceiver* receiver : told.receivers) receiver->AnimationStringEvent(told.names[i]);
  }
  --dispatching;
}

}  // namespace engine
