#pragma once
// Internal to engine/ui: finding and telling the components that take an interface event.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

// The first object from `from` up to the root with an enabled component taking H.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    for (const auto& c : o->components()) {
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

// Tells every enabled H on that object (not its parents); handlers may destroy or disable things.
template <class H, class F>
void Send(SceneObject* object, F&& call) {
  if (!object) return;
  std::vector<Handle<Component>> handlers;
  for (const auto& c : object->components()) {
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
  }
  for (const Handle<Component>& h : handlers) {
    Component* c = h.get();
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
}

}  // namespace engine::detail
