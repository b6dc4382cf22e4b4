#pragma once
// Axis-aligned 3D boxes given by centre and half-size.

#include <optional>

#include "engine/math/Vector.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half of size, >= 0 on every axis

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  static Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }

  bool Contains(Vector3 p) const;
  bool Intersects(const Bounds& o) const;
  void Encapsulate(Vector3 p);
  void Encapsulate(const Bounds& o);
  Vector3 ClosestPoint(Vector3 p) const;
  // Distance along the ray to where it enters the box (0 when it starts inside), or nothing.
  std::optional<float> IntersectRay(const Ray& ray) const;

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
