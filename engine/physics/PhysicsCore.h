#pragma once
// The Box2D world behind PhysicsWorld: owns the b2World and keeps bodies and transforms in step.
// Internal to engine/physics: the only header of the module that includes Box2D.

#include <box2d/box2d.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
struct Ray;
struct RaycastHit;

class PhysicsCore {
 public:
  // Never destroyed: components may release their bodies during static teardown.
  static PhysicsCore& Get();

  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  // Pushes the body settings (type, damping, rotation lock, mass) into the Box2D body.
  void ApplySettings(Rigidbody& rigidbody);
  b2Body* AddStaticBody(Collider& collider);
  void RemoveStaticBody(Collider& collider);
  // Tells the pair filter that a body's mass changed.
  void Refilter(Rigidbody& rigidbody);
  // Tells the pair filter that a body's height changed.
  void SetHeight(b2Body& body, float height);

  void Step(float seconds);
  int OverlapCapsule(Vector3 point0, Vector3 point1, float radius, Collider** results, int capacity, int layerMask);
  int Raycast(const Ray& ray, float maxDistance, RaycastHit* results, int capacity, int layerMask);
  int bodyCount() const { return world_.GetBodyCount(); }

  static Collider& ColliderOf(b2Fixture& fixture);
  static b2Vec2 Planar(Vector3 v) { return {v.x, v.z}; }
  // Box2D's angle of an object turned by `rotation` about the vertical (counter-clockwise in x–z).
  static float PlanarAngle(Quaternion rotation);

 private:
  PhysicsCore();
  // Before a step: teleports bodies whose transform was moved, conditions velocities; returns the
  // fastest planar speed.
  float ReadTransforms(float seconds);
  void SolveSubstep(float seconds);
  void RecheckPairs();
  void WriteTransforms(float seconds);
  void ReadStaticTransforms();
  template <class T>
  static void SwapRemove(std::vector<T*>& list, int& slot);

  class PairFilter : public b2ContactFilter {
   public:
    float substep = 1.0f / 30;  // s, of the step under way
   private:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool MayMeetSoon(const b2Fixture& a, const b2Fixture& b) const;
  };

  b2World world_;
  PairFilter filter_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> statics_;
  std::vector<b2Vec2> startPositions_;  // per body, at the start of a substep
  std::vector<float> startAngles_;      // per body, at the start of a step
  std::vector<RaycastHit> rayHits_;     // scratch of Raycast
  std::vector<Rigidbody*> placed_;
  size_t recheckCursor_ = 0;
  std::vector<Collider*> detached_;  // scratch of RemoveBody      // bodies placed by their transform before this step
};

}  // namespace engine
