#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine::shape_math {

namespace {

float PointBoxDistanceSquared(Vector3 p, Vector3 e) {
  float dx = std::max(std::fabs(p.x) - e.x, 0.0f);
  float dy = std::max(std::fabs(p.y) - e.y, 0.0f);
  float dz = std::max(std::fabs(p.z) - e.z, 0.0f);
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// Closest points of two segments (the clamped parametric solution, Ericson 5.1.9).
float SegmentSegmentDistanceSquared(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  constexpr float kTiny = 1e-12f;
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) {
    // both are points
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  Vector3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return Vector3::Dot(gap, gap);
}

// The distance from a point moving along the segment to a convex box is a convex function of the
// segment parameter, so a golden-section search finds its minimum.
float SegmentBoxDistanceSquared(Vector3 a, Vector3 b, Vector3 halfExtents) {
  constexpr float kInvPhi = 0.6180339887f;
  constexpr int kIterations = 40;  // shrinks the bracket below 1e-8 of the segment
  Vector3 d = b - a;
  auto at = [&](float t) { return PointBoxDistanceSquared(a + d * t, halfExtents); };
  float lo = 0, hi = 1;
  float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
  float f1 = at(x1), f2 = at(x2);
  for (int i = 0; i < kIterations && f1 > 0 && f2 > 0; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kInvPhi * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kInvPhi * (hi - lo);
      f2 = at(x2);
    }
  }
  return std::min({f1, f2, at(0), at(1)});
}

std::optional<BoxEntry> RayBoxEntry(Vector3 origin, Vector3 direction, Vector3 halfExtents, float maxDistance) {
  if (PointBoxDistanceSquared(origin, halfExtents) == 0) return std::nullopt;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  // Slabs: the ray is inside the box between the last slab it enters and the first it leaves.
  float enter = -INFINITY, leave = INFINITY;
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (o[i] < -e[i] || o[i] > e[i]) return std::nullopt;
      continue;
    }
    float near = (-e[i] - o[i]) / d[i], far = (e[i] - o[i]) / d[i];
    float sign = -1;  // entering through the face on the negative side
    if (near > far) {
      std::swap(near, far);
      sign = 1;
    }
    if (near > enter) {
      enter = near;
      enterAxis = i;
      enterSign = sign;
    }
    leave = std::min(leave, far);
  }
  if (enterAxis < 0 || enter > leave || enter < 0 || enter > maxDistance) return std::nullopt;
  Vector3 normal;
  (enterAxis == 0 ? normal.x : enterAxis == 1 ? normal.y : normal.z) = enterSign;
  return BoxEntry{enter, normal};
}

}  // namespace engine::shape_math
