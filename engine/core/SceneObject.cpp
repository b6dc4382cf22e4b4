/*
 * Creates named objects, finds them, and turns changes of activation or components into runtime
 * calls. An object is effectively active only if it and all its ancestors have their own flag set.
 * SetActive and Attach both consult that combined state, and wake or stop things only while the
 * runtime counts the object as running.
 */
#include "engine/core/SceneObject.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name) {
  return Runtime::NewObject(std::move(name), Runtime::CreationScene());
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  SceneObject* object = Create(std::move(name));
  // The object starts as a root of the creation scene, then SetParent moves it into the parent's
  // scene with its local values unchanged.
  if (parent) object->transform().SetParent(parent, false);
  return object;
}

SceneObject* SceneObject::Find(std::string_view name) {
  std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
    // An inactive object hides its whole subtree from the search.
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (Transform* child : o.transform().children()) {
      if (SceneObject* found = search(child->gameObject())) return found;
    }
    return nullptr;
  };
  for (Scene* scene : SceneManager::LoadedScenesWithKept()) {
    for (SceneObject* root : scene->GetRootGameObjects()) {
      if (SceneObject* found = search(*root)) return found;
    }
  }
  return nullptr;
}

void SceneObject::set_layer(int layer) {
  // Values outside 0 to 31 are ignored and the old layer stays.
  if (layer >= 0 && layer < kLayerCount) layer_ = layer;
}

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  // Under an inactive parent both states are false, so only the flag is stored and nothing is
  // woken or stopped.
  if (!Runtime::IsRunning(*this) || was == now) return;
  if (now) {
    Runtime::Activate(*this);
  } else {
    Runtime::Deactivate(*this);
  }
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  // Ownership moves to the list, but c stays valid even if Awake attaches more components and the
  // list reallocates.
  components_.push_back(std::move(component));
  if (scene_ && scene_->kind() != Scene::Kind::TemplateStore) Runtime::Register(c);
  if (Runtime::IsRunning(*this) && activeInHierarchy()) {
    c->awoken_ = true;
    c->Awake();
    Runtime::DeliverEnable(*c);
  }
  return c;
}

}  // namespace engine
