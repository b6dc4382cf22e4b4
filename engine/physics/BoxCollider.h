#pragma once
// A box, oriented with its scene object (the arena's buildings and authored areas).

#include <optional>

#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit;
struct Ray;

class BoxCollider : public Collider {
  THRONG_COMPONENT(BoxCollider)

 public:
  BoxCollider() = default;

  // Object-local centre and size (before the object's scale).
  Vector3 center() const { return center_; }
  void set_center(Vector3 center);
  Vector3 size() const { return size_; }
  void set_size(Vector3 size);

  Bounds bounds() const override;
  bool OverlapsCapsule(Vector3 a, Vector3 b, float radius) const override;
  // Where a ray entering the box from outside first meets it, within maxDistance; a ray that starts
  // inside the box does not hit it.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

 protected:
  Footprint Describe() const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
