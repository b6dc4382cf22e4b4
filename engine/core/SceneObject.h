#pragma once
// A named object in a scene: layer, activation, components and its transform.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject final : public Object {
 public:
  static constexpr int kLayerCount = 32;

  // A new root object in the scene being built (while a scene or template builds) or the active scene.
  static SceneObject* Create(std::string name);
  static SceneObject* Create(std::string name, Transform* parent);
  // First active object with this name in the loaded scenes (roots first, then depth first).
  static SceneObject* Find(std::string_view name);

  ~SceneObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  int layer() const { return layer_; }
  void set_layer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // The same into `out` (cleared first), whose buffer a caller asking every frame keeps.
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Searches this object, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Instantiation;

  explicit SceneObject(std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  template <class T, class F>
  void VisitTree(bool includeInactive, F&& f) const;

  Transform transform_{*this};
  Scene* scene_ = nullptr;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  GetComponents(found);
  return found;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
  out.clear();
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
}

template <class T, class F>
void SceneObject::VisitTree(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (!f(t)) return;
    }
  }
  for (Transform* child : transform_.children()) child->gameObject().VisitTree<T>(includeInactive, f);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitTree<T>(includeInactive, [&](T* t) {
    if (!found) found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitTree<T>(includeInactive, [&](T* t) {
    found.push_back(t);
    return true;
  });
  return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace engine
