/*
 * Box queries work on the min and max corners derived from centre and extents; growing a box
 * rebuilds it from the combined corners.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <limits>

namespace engine {

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  // Boxes that merely touch count as intersecting.
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 p) { *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) {
  *this = FromMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
}

// A point already inside comes back unchanged.
Vector3 Bounds::ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  // Starting at 0 rejects boxes wholly behind the origin.
  float tMin = 0.0f, tMax = std::numeric_limits<float>::infinity();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vector3 lo = min(), hi = max();
  const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces can't be divided by its direction; it misses unless it starts
    // between them.
    if (std::fabs(d[axis]) < 1e-12f) {
      if (o[axis] < l[axis] || o[axis] > h[axis]) return std::nullopt;
      continue;
    }
    float t1 = (l[axis] - o[axis]) / d[axis], t2 = (h[axis] - o[axis]) / d[axis];
    // Going backwards meets the high face first: from 5 towards a box spanning 2 to 4, 3 and 1
    // become 1 and 3.
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::fmax(tMin, t1);
    tMax = std::fmin(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

}  // namespace engine
