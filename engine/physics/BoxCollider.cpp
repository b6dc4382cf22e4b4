/*
 * Answers bounds, capsule overlap and ray queries for a box that turns with its object. Centre and
 * size are stored in local units, and each query works out the world placement from the transform
 * afresh. The setters call Rebuild because the linked planar shape, taken from Describe, does not
 * follow these fields by itself.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

namespace {

// Keeps half extents positive when an object is mirrored by a negative scale.
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

void BoxCollider::set_center(Vector3 center) {
  center_ = center;
  Rebuild();
}

void BoxCollider::set_size(Vector3 size) {
  // The negated comparison also refuses NaN, and an infinite side makes the sum infinite. Zero is
  // allowed and gives a flat box.
  if (!(size.x >= 0 && size.y >= 0 && size.z >= 0) || !std::isfinite(size.x + size.y + size.z)) {
    Log::Error("physics", "BoxCollider size rejected (every side must be >= 0)");
    return;
  }
  size_ = size;
  Rebuild();
}

Bounds BoxCollider::bounds() const {
  Quaternion rotation = transform().rotation();
  Vector3 half = Vector3::Scale(Abs(transform().lossyScale()), size_) * 0.5f;
  // Each turned half axis adds its absolute reach along the world axes. Halves of 2 in x and 1 in
  // z, turned 45 degrees about y, reach 1.41 + 0.71 = 2.12 along x.
  Vector3 extents = Abs(rotation * Vector3(half.x, 0, 0)) + Abs(rotation * Vector3(0, half.y, 0)) +
                    Abs(rotation * Vector3(0, 0, half.z));
  return Bounds(transform().TransformPoint(center_), extents * 2.0f);
}

// Both tests run in the box's own frame with world-sized extents, so distances stay world distances.
bool BoxCollider::OverlapsCapsule(Vector3 a, Vector3 b, float radius) const {
  Quaternion inverse = Quaternion::Inverse(transform().rotation());
  Vector3 centre = transform().TransformPoint(center_);
  Vector3 half = Vector3::Scale(Abs(transform().lossyScale()), size_) * 0.5f;
  return shape_math::SegmentBoxDistanceSquared(inverse * (a - centre), inverse * (b - centre), half) <= radius * radius;
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  Quaternion rotation = transform().rotation();
  Quaternion inverse = Quaternion::Inverse(rotation);
  Vector3 centre = transform().TransformPoint(center_);
  Vector3 half = Vector3::Scale(Abs(transform().lossyScale()), size_) * 0.5f;
  // Rotating and shifting the ray keeps lengths, so the entry distance holds on the world ray;
  // only the normal has to be turned back.
  auto entry = shape_math::RayBoxEntry(inverse * (ray.origin - centre), inverse * ray.direction, half, maxDistance);
  if (!entry) return std::nullopt;
  RaycastHit hit;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.distance = entry->distance;
  hit.point = ray.GetPoint(entry->distance);
  hit.normal = rotation * entry->normal;
  return hit;
}

Collider::Footprint BoxCollider::Describe() const {
  Vector3 scale = transform().lossyScale();
  Vector3 half = Vector3::Scale(Abs(scale), size_) * 0.5f;
  Footprint footprint;
  footprint.isBox = true;
  // The scale keeps its sign here, so mirroring moves the centre to the other side, while the half
  // extents use its absolute value.
  footprint.offset = {center_.x * scale.x, center_.z * scale.z};
  footprint.halfExtents = {half.x, half.z};
  footprint.bottom = center_.y * scale.y - half.y;
  footprint.top = center_.y * scale.y + half.y;
  return footprint;
}

}  // namespace engine
