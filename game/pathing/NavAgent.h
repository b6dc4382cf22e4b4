#pragma once
// Moves one body along paths over the arena's walkable area: one path request in flight with the
// newest destination kept for the next, followed by position (transform mode) or by the rigid
// body's velocity (physics mode), turning towards the path or a final heading.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/nav/Path.h"
#include "engine/nav/Seeker.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class NavAgent : public engine::Component {
  THRONG_COMPONENT(NavAgent)
 public:
  NavAgent() = default;
  // A copy takes the settings; paths, requests and the looked-up body belong to the original.
  NavAgent(const NavAgent& other);

  engine::Handle<engine::Rigidbody> body;  // found on creation; physics mode
  engine::Handle<engine::Seeker> seeker;   // found on creation
  float speed = 300;                       // units/s, top speed, >= 0
  float acceleration = 300;                // units/s², physics mode
  float angularSpeed = 300;                // degrees/s
  // Units, >= 0. Transform mode: reach radius of waypoints. Physics mode: within this distance of the
  // destination, bodies pushed into each other may separate at full speed.
  float stopDistance = 2;
  bool physic = true;  // true: physics mode; false: transform mode

  float curSpeed = 0;  // units/s, physics mode, recomputed each frame
  engine::Vector3 lastPos;
  engine::Path* curPath = nullptr;  // claimed by this agent while held
  // Transform mode: the next waypoint to reach. Physics mode: the start waypoint of the current segment.
  int segment = 0;
  bool isRequest = false;
  engine::Vector3 destination;
  bool wait = false;  // a newer destination arrived while a request was in flight
  // Heading on the last segment (physics mode); all zero until first set.
  engine::Quaternion rotation{0, 0, 0, 0};
  bool isRuning = false;  // maintained in transform mode only

  void SetDestination(engine::Vector3 target);
  void SetDestination(engine::Vector3 target, engine::Quaternion finalRotation);
  void SetTargetDirection(engine::Quaternion finalRotation) { rotation = finalRotation; }
  // A destination that follows a moving target: the path in hand (or in flight) is kept while the
  // target stays within `replanDistance` (units, >= 0) of where it was planned to; else as SetDestination.
  void FollowDestination(engine::Vector3 target, float replanDistance);
  // Meaningful in transform mode only.
  bool IsStop() const { return !isRuning; }
  void OnPathComplete(engine::Path& path);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void TransformStep(float dt);
  void SpeedStep(float dt);
  void PhysicsStep(float dt);
  void DropPath();
  void TurnTowards(engine::Quaternion target, float dt);

  bool reportedMissing_ = false;
  engine::Vector3 plannedTo_;  // end point of the last path requested
};

}  // namespace game
