#pragma once
// Searches of the loaded scenes for components by type.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
inline bool InLoadedScene(const Component& c) {
  const Scene* scene = c.gameObject().scene();
  return scene && scene->isLoaded() && scene->kind() != Scene::Kind::TemplateStore;
}
}  // namespace detail

// The first (in creation order) component of type T on an object active in a loaded scene.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Component* c : Runtime::AllComponents()) {
    if (!c || !detail::InLoadedScene(*c)) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  for (Component* c : Runtime::AllComponents()) {
    if (!c || !detail::InLoadedScene(*c)) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
  }
  return found;
}

}  // namespace engine
