/*
 * Angle and stepping functions of the vector types; a signed angle takes its size from Angle and
 * its sign from a cross product.
 */
#include "engine/math/Vector.h"

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would give NaN, hence the clamp.
  return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
  return Angle(from, to) * sign;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 delta = target - current;
  float sqr = delta.sqrMagnitude();
  // A negative step is kept out by its sign, because its square would look positive; it moves away
  // from target below.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
  return Angle(from, to) * sign;
}

}  // namespace engine
