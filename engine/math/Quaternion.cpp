/*
 * Builds, combines and interpolates rotations stored as x, y, z, w, and converts them to and from
 * degrees. Factories go through AngleAxis or an orthonormal basis, and the interpolators all end
 * in SlerpUnclamped. Euler and eulerAngles must agree on one axis order, and rotating a vector
 * assumes a unit quaternion.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// fmod keeps the sign, so -90 becomes 270. A tiny negative plus 360 can round to exactly 360,
// which the second check brings back to 0.
float NormalizeDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Quaternion of an orthonormal basis given as the columns of a rotation matrix.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  float m00 = right.x, m01 = up.x, m02 = forward.x;
  float m10 = right.y, m11 = up.y, m12 = forward.y;
  float m20 = right.z, m21 = up.z, m22 = forward.z;
  // The trace equals 4w² - 1. Each branch takes the root for a component that is not small, so s
  // stays well away from zero as a divisor. For the identity the trace is 3, s is 4 and w is 1.
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  // A quaternion holds half the angle: 90 degrees about y gives y and w of about 0.7071.
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx = AngleAxis(xDeg, Vector3::right());
  Quaternion qy = AngleAxis(yDeg, Vector3::up());
  Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  // The rightmost factor acts first: z, then x, then y.
  return qy * qx * qz;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking straight along up: any right axis perpendicular to forward will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
  }
  r = r.normalized();
  // Recomputed from the other two axes, so the given up is only a hint and need not be
  // perpendicular to forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  // Rotations within roughly 0.16 degrees count as equal, which makes RotateTowards finish on its
  // target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f || maxDegrees >= angle) return to;
  // The limit becomes a fraction of the whole turn: 30 of 90 degrees gives t = 1/3.
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {  // take the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  // For nearly equal rotations sin(theta) approaches zero, so a straight blend replaces the
  // division; normalizing at the end restores unit length.
  if (d > 0.9995f) {
    wa = 1.0f - t;
    wb = t;
  } else {
    float theta = std::acos(d);
    float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix of R = Ry * Rx * Rz; its middle row is (cx sz, cx cz, -sx).
  float m12 = 2.0f * (y * z - w * x);
  // Rounding can carry the value just past 1, where asin would return NaN.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    float m10 = 2.0f * (x * y + w * z);
    float m11 = 1.0f - 2.0f * (x * x + z * z);
    float m02 = 2.0f * (x * z + w * y);
    float m22 = 1.0f - 2.0f * (x * x + y * y);
    ex = std::asin(sx);
    ey = std::atan2(m02, m22);
    // Both arguments carry the same factor cos(x), which is positive here and cancels out.
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: z folds into y.
    float m00 = 1.0f - 2.0f * (y * y + z * z);
    float m20 = 2.0f * (x * z - w * y);
    ex = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
    // With z fixed at 0, the first column alone gives y.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  // Angles are reported from 0 up to 360, so -10 comes back as 350.
  return {NormalizeDegrees(ex * Mathf::Rad2Deg), NormalizeDegrees(ey * Mathf::Rad2Deg),
          NormalizeDegrees(ez * Mathf::Rad2Deg)};
}

// Order matters: the product rotates by o first, then by this.
Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w (q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  // Two cross products do the rotation without building a matrix.
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

}  // namespace engine
