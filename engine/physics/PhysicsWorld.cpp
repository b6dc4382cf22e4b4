/*
 * Passes stepping, queries and the body count straight to the single PhysicsCore instance and
 * keeps no state of its own.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCore.h"

namespace engine {

// A hit without a collider gives null; otherwise the collider is dereferenced, so it must still be
// alive.
SceneObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

void PhysicsWorld::Step(float seconds) { PhysicsCore::Get().Step(seconds); }

int PhysicsWorld::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, Collider** results, int capacity,
                                 int layerMask) {
  return PhysicsCore::Get().OverlapCapsule(point0, point1, radius, results, capacity, layerMask);
}

int PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit* results, int capacity, int layerMask) {
  return PhysicsCore::Get().Raycast(ray, maxDistance, results, capacity, layerMask);
}

int PhysicsWorld::bodyCount() { return PhysicsCore::Get().bodyCount(); }

}  // namespace engine
