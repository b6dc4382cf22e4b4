/*
 * Maps raw 32-bit draws to floats, ranges and points in a disc.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

float Rng::value() {
  // 24 random bits: every float in [0, 1) the result can take is exactly representable.
  return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

int Rng::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Multiply and shift scales the draw to the span without division: for Range(0, 10), a draw of
  // 2147483648 gives 5.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Rng::Range(float min, float max) {
  float t = static_cast<float>(NextUInt()) * (1.0f / 4294967295.0f);
  return min + (max - min) * t;
}

Vector2 Rng::insideUnitCircle() {
  float angle = value() * 2.0f * Mathf::PI;
  // The square root spreads points evenly over the area; a plain radius would crowd them at the
  // centre.
  float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Rng& Random::Shared() {
  static Rng rng(0);
  return rng;
}

}  // namespace engine
