#pragma once
// Exact 3D distance and ray tests behind the queries (segments, capsules, boxes). Internal.

#include <optional>

#include "engine/math/Vector.h"

namespace engine::shape_math {

float SegmentSegmentDistanceSquared(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);

// Distance from the segment a–b to the box of `halfExtents` centred on the origin, axis-aligned.
float SegmentBoxDistanceSquared(Vector3 a, Vector3 b, Vector3 halfExtents);

struct BoxEntry {
  float distance;
  Vector3 normal;  // outward face normal where the ray enters
};
// Where a ray (unit direction) from outside enters the box of `halfExtents` centred on the origin,
// within maxDistance; nothing when it misses or starts inside.
std::optional<BoxEntry> RayBoxEntry(Vector3 origin, Vector3 direction, Vector3 halfExtents, float maxDistance);

}  // namespace engine::shape_math
