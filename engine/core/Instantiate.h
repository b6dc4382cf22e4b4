#pragma once
// Copies of object trees (templates or live objects) with their components.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class SceneObject;
class Transform;

// The copy keeps the original's active state and world placement and has no parent. Handles held by
// the copied components that point inside the copied tree point at the copy; others are kept.
SceneObject* Instantiate(const SceneObject& original);
// Under `parent`; the original's local placement is kept unless worldPositionStays.
SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

}  // namespace engine
