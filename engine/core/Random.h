#pragma once
// Seeded uniform random numbers: one engine-wide service and generators of one's own.

#include <cstdint>
#include <random>

#include "engine/math/Vector.h"

namespace engine {

// A generator with its own state; the mapping to ranges is ours, so a seed gives the same
// numbers on every standard library.
class Rng {
 public:
  explicit Rng(uint32_t seed = 0) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }

  // [0, 1)
  float value();
  // [min, max) for ints; min when max <= min.
  int Range(int min, int maxExclusive);
  // [min, max] for floats.
  float Range(float min, float max);
  Vector2 insideUnitCircle();
  uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

// The engine's random service, seeded by --seed.
class Random {
 public:
  static void InitState(uint32_t seed) { Shared().Seed(seed); }
  static float value() { return Shared().value(); }
  static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static Vector2 insideUnitCircle() { return Shared().insideUnitCircle(); }
  static Rng& Shared();
};

}  // namespace engine
