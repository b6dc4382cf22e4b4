#pragma once
// An upright capsule: a circle in the x–z plane with a vertical extent (the crowd's bodies).

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  THRONG_COMPONENT(CapsuleCollider)

 public:
  CapsuleCollider() = default;

  // Object-local centre.
  Vector3 center() const { return center_; }
  void set_center(Vector3 center);
  // Units, > 0; scaled by the larger of the object's x and z scale.
  float radius() const { return radius_; }
  void set_radius(float radius);
  // Units, >= 0, end to end; a height below twice the radius gives a sphere.
  float height() const { return height_; }
  void set_height(float height);

  Bounds bounds() const override;
  bool OverlapsCapsule(Vector3 a, Vector3 b, float radius) const override;

 protected:
  Footprint Describe() const override;

 private:
  // The world segment of the capsule's axis and its world radius.
  void Axis(Vector3& bottom, Vector3& top, float& radius) const;

  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
};

}  // namespace engine
