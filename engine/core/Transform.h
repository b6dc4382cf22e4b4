#pragma once
// Placement of a scene object (local and world position, rotation, scale) and its place in the hierarchy.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return *owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p) { Assign(localPosition_, p, kStalePosition); }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q) { Assign(localRotation_, q.normalized(), kStaleRotation); }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s) { Assign(localScale_, s, kStaleScale); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 e) { Assign(localRotation_, Quaternion::Euler(e), kStaleRotation); }

  Vector3 position() const {
    if (!parent_) return localPosition_;
    Refresh();
    return worldPosition_;
  }
  void set_position(Vector3 p);
  Quaternion rotation() const {
    if (!parent_) return localRotation_;
    Refresh();
    return worldRotation_;
  }
  void set_rotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    set_position(p);
    set_rotation(q);
  }
  // World scale ignoring any shear from rotated, non-uniformly scaled parents.
  Vector3 lossyScale() const {
    if (!parent_) return localScale_;
    Refresh();
    return worldScale_;
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

  void Translate(Vector3 worldDelta) { set_position(position() + worldDelta); }
  void Rotate(Vector3 localEulerDegrees) { set_localRotation(localRotation_ * Quaternion::Euler(localEulerDegrees)); }
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  // Moving under a parent of another scene moves the subtree into that scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Makes room for this many children, so that attaching them later allocates nothing.
  void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(std::max(count, 0))); }
  // Direct child by name; "a/b" walks a path.
  Transform* Find(std::string_view path) const;
  // First descendant (depth first, in sibling order) with this name.
  Transform* FindInDescendants(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class Instantiation;

  // The world placement of a child is kept until its own or an ancestor's local placement changes:
  // recomputed up the parent chain on every read it was a tenth of a big crowd's frame. Of its own
  // changes only the part that changed is recomputed (a moved body keeps its world rotation).
  // Any change of a transform makes all of its descendants stale.
  static constexpr uint8_t kStalePosition = 1, kStaleRotation = 2, kStaleScale = 4, kStaleAll = 7;
  void MarkDirty(uint8_t own = kStaleAll);
  // Bodies are set to where they already are many times a frame (a walker facing its way, a body
  // kept on the ground): a value equal to the old one bit for bit leaves every kept placement valid.
  template <class T>
  void Assign(T& field, const T& value, uint8_t part) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    MarkDirty(part);
  }
  void Refresh() const {
    if (stale_) Recompute();
  }
  void Recompute() const;

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable uint8_t stale_ = 0;  // parts of the world placement to recompute; with a parent only
  // Every descendant is wholly stale and has this flag set, so marking the subtree again has nothing
  // to do: a crowd's bodies are moved several times a frame and their limbs are read by nobody
  // without a window. A descendant's read clears the flag on its ancestors.
  mutable bool subtreeStale_ = false;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
};

}  // namespace engine
