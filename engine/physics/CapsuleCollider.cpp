/*
 * Models an upright capsule as a vertical world segment with a radius, worked out by Axis and
 * shared by the bounds and overlap queries. Describe applies the same scaling and clamping
 * relative to the object for the planar shape, so a change to those rules belongs in both. The
 * setters refuse bad values before storing them and then call Rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

void CapsuleCollider::set_center(Vector3 center) {
  center_ = center;
  Rebuild();
}

void CapsuleCollider::set_radius(float radius) {
  // Negated so that NaN is refused along with zero and negatives.
  if (!(radius > 0) || !std::isfinite(radius)) {
    Log::Error("physics", "CapsuleCollider radius rejected (must be positive): " + std::to_string(radius));
    return;
  }
  radius_ = radius;
  Rebuild();
}

void CapsuleCollider::set_height(float height) {
  if (!(height >= 0) || !std::isfinite(height)) {
    Log::Error("physics", "CapsuleCollider height rejected (must be >= 0): " + std::to_string(height));
    return;
  }
  height_ = height;
  Rebuild();
}

// Capsules stay upright whatever the object's tilt: the simulation has no rotation out of the plane.
void CapsuleCollider::Axis(Vector3& bottom, Vector3& top, float& radius) const {
  Vector3 scale = transform().lossyScale();
  radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.z));
  // Half the full height, caps included, but never less than the radius, or the segment would turn
  // upside down. Radius 0.5 and height 2 put the ends 0.5 from the centre; height 0.6 puts both on
  // the centre, a sphere.
  float half = std::max(height_ * std::fabs(scale.y) * 0.5f, radius);
  Vector3 centre = transform().TransformPoint(center_);
  bottom = centre - Vector3::up() * (half - radius);
  top = centre + Vector3::up() * (half - radius);
}

Bounds CapsuleCollider::bounds() const {
  Vector3 bottom, top;
  float radius;
  Axis(bottom, top, radius);
  return Bounds::FromMinMax(bottom - Vector3::one() * radius, top + Vector3::one() * radius);
}

bool CapsuleCollider::OverlapsCapsule(Vector3 a, Vector3 b, float radius) const {
  Vector3 bottom, top;
  float own;
  Axis(bottom, top, own);
  // Capsules touch when their axes are no further apart than both radii together: 0.3 and 0.5
  // reach 0.8, compared as 0.64 to spare a square root.
  float reach = radius + own;
  return shape_math::SegmentSegmentDistanceSquared(a, b, bottom, top) <= reach * reach;
}

Collider::Footprint CapsuleCollider::Describe() const {
  Vector3 scale = transform().lossyScale();
  Footprint footprint;
  footprint.offset = {center_.x * scale.x, center_.z * scale.z};
  footprint.radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.z));
  float half = std::max(height_ * std::fabs(scale.y) * 0.5f, footprint.radius);
  footprint.bottom = center_.y * scale.y - half;
  footprint.top = center_.y * scale.y + half;
  return footprint;
}

}  // namespace engine
