/*
 * Builds placement matrices from transforms, multiplying parent by child up to the root, and
 * carries boxes through such matrices.
 */
#include "engine/render/TransformMatrix.h"

#include <cmath>

namespace engine {

Matrix4x4 LocalToWorldMatrix(const Transform& t) {
  Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  const Transform* parent = t.parent();
  return parent ? LocalToWorldMatrix(*parent) * local : local;
}

Matrix4x4 RigidLocalToWorld(const Transform& t) { return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()); }

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
  Vector3 centre = m.MultiplyPoint3x4(local.center);
  const Vector3& e = local.extents;
  // Absolute values keep the extents positive and the box large enough under rotation: a quarter
  // turn about z takes (2, 1, 0) to (1, 2, 0).
  Vector3 extents{std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                  std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                  std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z};
  Bounds world;
  world.center = centre;
  world.extents = extents;
  return world;
}

}  // namespace engine
