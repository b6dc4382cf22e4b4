#pragma once
// Placement matrices of transforms: local to world and back.

#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

Matrix4x4 LocalToWorldMatrix(const Transform& transform);
// Placement without scale: what cameras and lights use.
Matrix4x4 RigidLocalToWorld(const Transform& transform);
// The world box around a local box carried by `localToWorld`.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

}  // namespace engine
