#pragma once
// A 2D affine map (rotation, scale, translation) from an element's local rectangle to the screen.

#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

struct Affine2 {
  // Columns: x axis (a, b), y axis (c, d), origin (tx, ty).
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Counter-clockwise, degrees.
  static Affine2 Rotate(float degrees) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  Vector2 operator*(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // False (and the identity) when the map squashes everything onto a line or a point.
  bool Invert(Affine2& out) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) {
      out = {};
      return false;
    }
    float id = 1 / det;
    out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    return true;
  }
  // Only a scale and a translation: rectangles stay axis-aligned.
  bool axisAligned() const { return b == 0 && c == 0; }
  bool operator==(const Affine2&) const = default;
};

}  // namespace engine
