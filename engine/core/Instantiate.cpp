/*
 * Copies a tree of scene objects in three steps: CopyTree builds the objects and clones their
 * components, RemapHandles redirects handles that pointed into the original tree, and Copy then
 * names, places and activates the result. While an Instantiation is alive, current_ points at it,
 * so handles copy-constructed by the clones report their slots here. Remapping waits for the whole
 * tree, since a component may refer to an object copied after it.
 */
#include "engine/core/Instantiate.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/SceneObject.h"

namespace engine {

thread_local Instantiation* HandleCopyTracker::current_ = nullptr;

// One copy in progress: records the handle slots that copies of components contain, then
// points those that refer into the original tree at the matching copy.
class Instantiation {
 public:
  Instantiation() {
    ++detail::State().constructing;
    HandleCopyTracker::current_ = this;
  }
  ~Instantiation() {
    HandleCopyTracker::current_ = nullptr;
    --detail::State().constructing;
  }

  SceneObject* CopyTree(const SceneObject& original, Scene* scene) {
    SceneObject* copy = Runtime::NewObject(original.name(), scene);
    // Keyed by index alone; the full original id is kept beside it so that RemapHandles can
    // compare generations.
    idMap_[original.id().index] = {original.id(), copy->id()};
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    const Transform& from = original.transform();
    copy->transform().set_localPosition(from.localPosition());
    copy->transform().set_localRotation(from.localRotation());
    copy->transform().set_localScale(from.localScale());
    for (const auto& component : original.components()) {
      if (component->destroyed_) continue;
      Component* clone = copy->Attach(component->Clone());
      idMap_[component->id().index] = {component->id(), clone->id()};
    }
    for (Transform* child : from.children()) {
      SceneObject* childCopy = CopyTree(child->gameObject(), scene);
      // The child is linked by hand, which leaves its local placement as copied; it must leave the
      // scene's root list because it now hangs below copy.
      std::erase(scene->roots_, childCopy);
      childCopy->transform().parent_ = &copy->transform();
      childCopy->transform().MarkDirty();
      copy->transform().children_.push_back(&childCopy->transform());
    }
    return copy;
  }

  void RemapHandles() {
    HandleCopyTracker::current_ = nullptr;
    for (ObjectId* slot : slots_) {
      auto it = idMap_.find(slot->index);
      // With an original {5, 2} copied as {9, 1}, a slot holding {5, 2} becomes {9, 1}, while a
      // stale {5, 1} fails the comparison and stays.
      if (it != idMap_.end() && it->second.first == *slot) *slot = it->second.second;
    }
  }

  static SceneObject* Copy(const SceneObject& original, Transform* parent, bool keepWorld, const Vector3* position,
                           const Quaternion* rotation);

  void Record(ObjectId* slot) { slots_.insert(slot); }
  // A handle destroyed during the copy, such as a temporary, must leave the set, or RemapHandles
  // would write through a dangling pointer.
  void Forget(ObjectId* slot) { slots_.erase(slot); }

 private:
  std::unordered_set<ObjectId*> slots_;
  std::unordered_map<uint32_t, std::pair<ObjectId, ObjectId>> idMap_;  // original index -> (original, copy)
};

void HandleCopyTracker::Record(ObjectId* slot) { current_->Record(slot); }
void HandleCopyTracker::Forget(ObjectId* slot) { current_->Forget(slot); }

SceneObject* Instantiation::Copy(const SceneObject& original, Transform* parent, bool keepWorld,
                                 const Vector3* position, const Quaternion* rotation) {
  Scene* scene = parent ? parent->gameObject().scene() : Runtime::CreationScene();
  SceneObject* copy;
  {
    Instantiation instantiation;
    copy = instantiation.CopyTree(original, scene);
    instantiation.RemapHandles();
    copy->set_name(original.name() + "(Clone)");
    if (parent) {
      copy->transform().SetParent(parent, false);
      if (keepWorld) {
        copy->transform().set_position(original.transform().position());
        copy->transform().set_rotation(original.transform().rotation());
      }
    } else {
      // Without a parent, local and world placement coincide, so the original's world position and
      // rotation go in as local ones.
      copy->transform().set_localPosition(original.transform().position());
      copy->transform().set_localRotation(original.transform().rotation());
    }
    // World placement depends on the parent, so this has to follow SetParent.
    if (position) copy->transform().set_position(*position);
    if (rotation) copy->transform().set_rotation(*rotation);
  }
  // Runs after the block, once the destructor has lowered the constructing count and cleared
  // current_.
  Runtime::Activate(*copy);
  return copy;
}

SceneObject* Instantiate(const SceneObject& original) {
  return Instantiation::Copy(original, nullptr, false, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
  return Instantiation::Copy(original, parent, worldPositionStays, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  return Instantiation::Copy(original, parent, false, &position, &rotation);
}

}  // namespace engine
