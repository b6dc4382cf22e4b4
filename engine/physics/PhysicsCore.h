#pragma once
// The world behind PhysicsWorld: moving bodies are discs in our own solver, static shapes live in a
// Box2D world that finds them for contacts and queries. Keeps bodies and transforms in step.
// Internal to engine/physics: the only header of the module that includes Box2D.

#include <box2d/box2d.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/DiscSolver.h"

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
  // Pushes the body settings (type, damping, mass) into its disc.
  void ApplySettings(Rigidbody& rigidbody);
  Vector3 Velocity(const Rigidbody& rigidbody) const;
  void SetVelocity(Rigidbody& rigidbody, Vector3 velocity);
  void Sleep(Rigidbody& rigidbody);
  void WakeUp(Rigidbody& rigidbody);
  bool IsSleeping(const Rigidbody& rigidbody) const;

  // A collider joins its simulated body, or stands as a static shape of its own.
  void Attach(Collider& collider, Rigidbody& rigidbody);
  void Detach(Collider& collider);
  void AddStatic(Collider& collider);
  void RemoveStatic(Collider& collider);

  void Step(float seconds);
  int OverlapCapsule(Vector3 point0, Vector3 point1, float radius, Collider** results, int capacity, int layerMask);
  int Raycast(const Ray& ray, float maxDistance, RaycastHit* results, int capacity, int layerMask);
  int bodyCount() const { return static_cast<int>(bodies_.size() + statics_.size()); }

  static Collider& ColliderOf(b2Fixture& fixture);
  static Vector2 Planar(Vector3 v) { return {v.x, v.z}; }
  // Box2D's angle of an object turned by `rotation` about the vertical (counter-clockwise in x–z).
  static float PlanarAngle(Quaternion rotation);

 private:
  PhysicsCore();
  // The static shapes as the disc solver sees them, found through Box2D's tree.
  class Statics : public ObstacleSource {
   public:
    explicit Statics(b2World& world) : world_(world) {}
    int Near(Vector2 lower, Vector2 upper, const Obstacle** out, int capacity) override;
    uint32_t version() const override { return version_; }
    void Changed() { ++version_; }
    std::vector<Obstacle> obstacles;  // by static slot

   private:
    b2World& world_;
    uint32_t version_ = 1;
  };

  // The disc a body is: the circle around all its solid shapes and their height range.
  void Reshape(Rigidbody& rigidbody);
  void SetHeight(Rigidbody& rigidbody, float height);
  void PlaceObstacle(Collider& collider);
  // Before a step: takes in moved transforms, conditions velocities; returns the fastest planar speed.
  float ReadTransforms(float seconds);
  void SolveSubstep(float seconds);
  void WriteTransforms(float seconds);
  void ReadStaticTransforms();
  template <class T>
  static void SwapRemove(std::vector<T*>& list, int& slot);

  b2World world_;
  Statics staticShapes_;
  DiscSolver discs_;
  std::vector<Rigidbody*> bodies_;  // by disc index
  std::vector<Collider*> statics_;
  int bodyBoxes_ = 0;  // box colliders on bodies, which rays must look for among the discs
  uint32_t nextObstacleId_ = 1;
  std::vector<Vector2> startPositions_;     // per disc, at the start of a substep
  std::vector<RaycastHit> rayHits_;         // scratch of Raycast
  std::vector<int> nearDiscs_;              // scratch of the queries
  std::vector<Collider*> colliderScratch_;  // of AddBody and RemoveBody
};

}  // namespace engine
