/*
 * Forwards a component's enabling, coroutines and delayed calls to Runtime, passing the component
 * itself so that each request is tied to its owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::set_enabled(bool enabled) {
  // Setting the same value again delivers nothing, so hooks don't repeat.
  if (enabled_ == enabled) return;
  // Stored before delivery, so a hook reading enabled() sees the new value.
  enabled_ = enabled;
  if (enabled) {
    Runtime::DeliverEnable(*this);
  } else {
    Runtime::DeliverDisable(*this);
  }
}

RoutineId Component::StartCoroutine(Routine routine) { return Runtime::StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { Runtime::StopRoutine(*this, id); }
void Component::StopAllCoroutines() { Runtime::StopRoutines(*this); }

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  Runtime::AddInvoke(*this, std::move(name), delay, std::move(call));
}
void Component::CancelInvoke(std::string_view name) {
  std::string key(name);
  Runtime::CancelInvokes(*this, &key);
}
// Null takes the place of the key because no single name is meant.
void Component::CancelInvoke() { Runtime::CancelInvokes(*this, nullptr); }
bool Component::IsInvoking(std::string_view name) const { return Runtime::HasInvoke(*this, name); }

}  // namespace engine
