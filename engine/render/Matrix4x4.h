#pragma once
// 4x4 float matrices for placements and projections, stored column by column as OpenGL reads them.

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct Matrix4x4 {
  // m[column * 4 + row]
  std::array<float, 16> m{};

  static Matrix4x4 identity();
  static Matrix4x4 zero() { return {}; }
  // Translation, then rotation, then scale applied to a point: T * R * S.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);
  // Right-handed view space looking down -z into clip space with depth -1..1 (OpenGL's convention).
  static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
  float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
  Vector4 GetColumn(int column) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int column, Vector4 v);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  // A point with the projective divide (for projection matrices).
  Vector3 MultiplyPoint(Vector3 p) const;
  // A point through an affine matrix (placements): no divide.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;

  // The zero matrix when singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
