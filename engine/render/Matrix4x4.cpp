/*
 * Builds, combines and applies 4x4 matrices held as 16 floats, column after column, with the
 * translation in elements 12 to 14. Vectors are columns multiplied from the right, so in a * b the
 * matrix b acts first. Most arithmetic is written out here; glm supplies only the projections, the
 * determinant and the inverse, reached through raw copies.
 */
#include "engine/render/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// A plain copy is enough because glm also stores its matrices column by column; a different layout
// on either side would silently transpose the result.
glm::mat4 ToGlm(const Matrix4x4& a) {
  glm::mat4 g;
  std::memcpy(&g[0][0], a.m.data(), sizeof(float) * 16);
  return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 a;
  std::memcpy(a.m.data(), &g[0][0], sizeof(float) * 16);
  return a;
}

}  // namespace

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 o) {
  Matrix4x4 r = identity();
  r.m[12] = o.x;
  r.m[13] = o.y;
  r.m[14] = o.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  r.m[15] = 1;
  return r;
}

// Expects a unit quaternion. Each rotation column is multiplied by one scale component, which
// makes the scale act before the rotation. A quarter turn about y has yy = wy = 0.5, so the first
// column is (0, 0, -s.x): the x axis turns to -z.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  Matrix4x4 r;
  r.m = {(1 - 2 * (yy + zz)) * s.x,
         2 * (xy + wz) * s.x,
         2 * (xz - wy) * s.x,
         0,
         2 * (xy - wz) * s.y,
         (1 - 2 * (xx + zz)) * s.y,
         2 * (yz + wx) * s.y,
         0,
         2 * (xz + wy) * s.z,
         2 * (yz - wx) * s.z,
         (1 - 2 * (xx + yy)) * s.z,
         0,
         p.x,
         p.y,
         p.z,
         1};
  return r;
}

// The angle is the vertical field of view in degrees; glm wants radians.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  return FromGlm(glm::perspective(fov * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  return FromGlm(glm::ortho(left, right, bottom, top, zNear, zFar));
}

Vector4 Matrix4x4::GetColumn(int c) const {
  size_t i = static_cast<size_t>(c * 4);
  return {m[i], m[i + 1], m[i + 2], m[i + 3]};
}

Vector4 Matrix4x4::GetRow(int r) const { return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)}; }

void Matrix4x4::SetColumn(int c, Vector4 v) {
  size_t i = static_cast<size_t>(c * 4);
  m[i] = v.x;
  m[i + 1] = v.y;
  m[i + 2] = v.z;
  m[i + 3] = v.w;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  const float* a = m.data();
  for (size_t c = 0; c < 4; ++c) {
    // Each result column is this matrix applied to the same column of o.
    const float* b = o.m.data() + c * 4;
    for (size_t row = 0; row < 4; ++row) {
      r.m[c * 4 + row] = a[row] * b[0] + a[4 + row] * b[1] + a[8 + row] * b[2] + a[12 + row] * b[3];
    }
  }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  // With w at 0 the point has no finite image, so it is returned undivided. Otherwise (2, 4, 6, 2)
  // becomes (1, 2, 3).
  if (r.w == 0) return {r.x, r.y, r.z};
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, since directions do not move. Normals under uneven scale need
// the inverse transpose instead, as Mesh::Append does.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  glm::mat4 g = ToGlm(*this);
  float det = glm::determinant(g);
  // NaN passes no comparison, so finiteness is tested separately. The limit is on the determinant,
  // which shrinks with the cube of the scale: a uniform scale of 0.001 gives about 1e-9 and
  // inverts, while 1e-7 gives about 1e-21 and returns zero.
  if (!std::isfinite(det) || std::fabs(det) < 1e-20f) return zero();
  return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r(c, row) = (*this)(row, c);
  return r;
}

}  // namespace engine
