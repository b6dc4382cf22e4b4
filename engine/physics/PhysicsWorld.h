#pragma once
// The physics world of the process: stepping by a given time and the overlap and ray queries.

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the scene changes; keep a Handle across frames
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  SceneObject* gameObject() const;
};

// The world registers itself with engine::Simulation the first time it is used, so whatever steps
// the simulation (the game's scene component) steps it; tests may call Step directly.
class PhysicsWorld {
 public:
  static constexpr int kAllLayers = -1;

  // Advances every body by `seconds` (> 0; other values are ignored), then writes the bodies'
  // placement back to their transforms.
  static void Step(float seconds);

  // Colliders within `radius` of the segment point0–point1 whose object's layer is in layerMask,
  // triggers included, written into results in the engine's order. Returns how many were written
  // (at most capacity).
  static int OverlapCapsule(Vector3 point0, Vector3 point1, float radius, Collider** results, int capacity,
                            int layerMask = kAllLayers);

  // Box colliders that `ray` enters within maxDistance, triggers ignored, nearest first. Returns
  // how many were written (at most capacity).
  static int Raycast(const Ray& ray, float maxDistance, RaycastHit* results, int capacity, int layerMask = kAllLayers);

  // Bodies taking part in the simulation (moving and static).
  static int bodyCount();
};

}  // namespace engine
