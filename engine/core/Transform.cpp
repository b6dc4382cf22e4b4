/*
 * Keeps local placement as the source of truth and derives world placement from it on demand. A
 * local change marks the object and its descendants stale; the next world read recomputes the
 * stale parts through the parent chain. Roots skip this, as their local values are their world
 * values. SetParent relinks the hierarchy, and keeps the scene's root list, the stale flags and
 * the activation state in step with it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Transform::MarkDirty(uint8_t own) {
  if (parent_) stale_ |= own;
  // The object's own flags are set before this exit, because a parent relies on them even when the
  // subtree below needs no visit. Moving a body twice with no read between visits its children
  // only the first time.
  if (subtreeStale_) return;
  for (Transform* child : children_) child->MarkDirty(kStaleAll);
  subtreeStale_ = true;
}

void Transform::Recompute() const {
  if (stale_ & kStaleScale) worldScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
  if (stale_ & kStaleRotation) worldRotation_ = (parent_->rotation() * localRotation_).normalized();
  // TransformPoint reads the parent's position, rotation and scale, each of which refreshes the
  // parent first, so staleness is resolved from the top down. With a parent at x 10 and scale 2,
  // unrotated, local x 1 gives world x 12.
  if (stale_ & kStalePosition) worldPosition_ = parent_->TransformPoint(localPosition_);
  stale_ = 0;
  // Flags set on ancestors lie below every unset one, so the first unset one ends the walk.
  for (Transform* a = parent_; a && a->subtreeStale_; a = a->parent_) a->subtreeStale_ = false;
}

void Transform::set_position(Vector3 p) {
  Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p, kStalePosition);
}

void Transform::set_rotation(Quaternion q) {
  Assign(localRotation_, parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized(),
         kStaleRotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 local = Quaternion::Inverse(rotation()) * (world - position());
  Vector3 s = lossyScale();
  // Undoes translation, rotation and scale in the reverse order of TransformPoint. An axis with
  // zero scale cannot be inverted and yields 0 instead of a division by zero.
  return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 direction = worldTarget - position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
  if (direction.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at the object itself, so it counts as its own child; SetParent relies on this
  // to reject parenting an object to itself.
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("core", "cannot parent " + owner_->name() + " under its own descendant");
    return;
  }
  Scene* oldScene = owner_->scene_;
  Scene* newScene = parent ? parent->owner_->scene_ : oldScene;
  if ((oldScene && oldScene->kind() == Scene::Kind::TemplateStore) !=
      (newScene && newScene->kind() == Scene::Kind::TemplateStore)) {
    Log::Error("core", "cannot move " + owner_->name() + " between a template and a scene");
    return;
  }
  // Read before the links change, since these values depend on the old parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();

  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (oldScene) {
    std::erase(oldScene->roots_, owner_);
  }
  parent_ = parent;
  stale_ = 0;  // a root reads its local placement; under a parent the mark below takes
  // Marks the whole subtree even when local values stay the same, because every world value below
  // now follows another chain. It also keeps the new parent's subtree flag true if it was already
  // set.
  MarkDirty(kStaleAll);
  if (parent_) {
    parent_->children_.push_back(this);
  } else if (newScene) {
    newScene->roots_.push_back(owner_);
  }
  if (newScene != oldScene) Runtime::MoveToScene(*owner_, newScene);

  if (worldPositionStays) {
    set_position(worldPosition);
    set_rotation(worldRotation);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    // Divides out the new parent's scale: world scale 3 under a parent of scale 2 becomes local
    // 1.5. A zero parent axis gives 0.
    set_localScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                    parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                    parentScale.z != 0 ? worldScale.z / parentScale.z : 0});
  }

  bool isActive = owner_->activeInHierarchy();
  // Reparenting can change the effective state without touching the object's own flag, for example
  // when it moves under an inactive parent.
  if (wasActive != isActive && Runtime::IsRunning(*owner_)) {
    if (isActive) {
      Runtime::Activate(*owner_);
    } else {
      Runtime::Deactivate(*owner_);
    }
  }
}

// Each part commits to the first child with that name and never backtracks, so "a/b" fails if the
// first "a" lacks a "b", even when a later "a" has one. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::FindInDescendants(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->owner_->name() == name) return child;
    // A child's whole subtree is searched before its next sibling. Inactive objects are found as
    // well.
    if (Transform* found = child->FindInDescendants(name)) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  if (!owner_->scene_) return 0;
  auto& roots = owner_->scene_->roots_;
  auto it = std::find(roots.begin(), roots.end(), owner_);
  return static_cast<int>(it - roots.begin());
}

namespace {
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the removal, so the index is the final position: moving A to 2 in A, B, C leaves
  // B, C, and inserting at 2 gives B, C, A.
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    MoveTo(parent_->children_, this, index);
  } else if (owner_->scene_) {
    MoveTo(owner_->scene_->roots_, owner_, index);
  }
}

// Relies on the clamp in MoveTo to turn the oversized index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
