/*
 * Plans paths through a seeker and moves the body along the one in hand. A destination starts a
 * request or, while one is out, waits for the update after its completion; the finished path is
 * claimed and replaces the old one. The update then either sets the position waypoint by waypoint
 * or measures the speed and sets the rigid body's velocity along the current segment. Both modes
 * share the segment index, but read it differently.
 */
#include "game/pathing/NavAgent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace game {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Bodies that reach their destination may push out of each other this fast (units/s): unbounded.
constexpr float kFreeDepenetration = 2147483648.0f;

bool IsZero(Quaternion q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }

}  // namespace

NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stopDistance(other.stopDistance),
      physic(other.physic),
      rotation(other.rotation) {}

void NavAgent::Awake() {
  seeker = GetComponent<engine::Seeker>();
  body = GetComponent<engine::Rigidbody>();
}

void NavAgent::OnEnable() {
  curSpeed = 0;
  // Without this, the first speed measurement would count any distance moved while disabled as one
  // frame's travel.
  lastPos = transform().position();
  wait = false;
  // A request cancelled on disable may leave this set, and SetDestination would then wait for
  // good.
  isRequest = false;
}

void NavAgent::OnDisable() {
  if (engine::Seeker* s = seeker.get()) {
    s->pathCallback = nullptr;
    s->CancelCurrentPathRequest();
  }
  DropPath();
}

void NavAgent::OnDestroy() {
  if (engine::Seeker* s = seeker.get()) s->CancelCurrentPathRequest();
  DropPath();
}

void NavAgent::DropPath() {
  if (curPath) curPath->Release(this);
  // Clearing the pointer makes a second call harmless, as when destruction follows disabling.
  curPath = nullptr;
}

void NavAgent::SetDestination(Vector3 target, Quaternion finalRotation) {
  // The heading stays in force for later calls that pass a target alone.
  rotation = finalRotation;
  SetDestination(target);
}

void NavAgent::SetDestination(Vector3 target) {
  destination = target;
  if (isRequest) {
    // The newest target wins: with A in flight, calls for B and then C lead to a request for C,
    // and B is dropped.
    wait = true;
    return;
  }
  engine::Seeker* s = seeker.get();
  if (!s) {
    if (!reportedMissing_) engine::Log::Error("nav", "NavAgent on " + gameObject().name() + " has no Seeker");
    reportedMissing_ = true;
    return;
  }
  isRequest = true;
  plannedTo_ = destination;
  // The generational id keeps a completion from reaching an agent destroyed while its request was
  // out; unlike a handle it is trivially copied, so the callback fits without a heap allocation.
  s->StartPath(transform().position(), destination, [self = id()](engine::Path& path) {
    if (auto* agent = static_cast<NavAgent*>(engine::ObjectRegistry::Find(self))) agent->OnPathComplete(path);
  });
}

void NavAgent::FollowDestination(Vector3 target, float replanDistance) {
  // While a newer destination waits, plannedTo_ still describes the older request, so it cannot be
  // compared against.
  bool planned = (curPath || isRequest) && !wait;
  if (planned && (target - plannedTo_).flat().sqrMagnitude() <= replanDistance * replanDistance) {
    // Kept current without a new path because PhysicsStep measures its distance to it. Drift is
    // judged from the planned end point, so many small moves add up to a replan.
    destination = target;
    return;
  }
  SetDestination(target);
}

void NavAgent::OnPathComplete(engine::Path& path) {
  isRequest = false;
  // Claimed before the old path is dropped. On an error the claim is given back and the body stays
  // on its old path.
  path.Claim(this);
  if (path.error()) {
    path.Release(this);
    return;
  }
  DropPath();
  curPath = &path;
  size_t count = path.vectorPath.size();
  if (count <= 1) engine::Log::Error("nav", gameObject().name() + " path : " + std::to_string(count));
  segment = 0;
  // The path starts where the body is now, not where it was when the request left.
  if (count > 0) path.vectorPath[0] = transform().position();
}

void NavAgent::Update() {
  if (wait && !isRequest) {
    wait = false;
    SetDestination(destination);
  }
  float dt = engine::Time::deltaTime();
  if (!physic) {
    TransformStep(dt);
  } else {
    SpeedStep(dt);
    PhysicsStep(dt);
  }
}

void NavAgent::TurnTowards(Quaternion target, float dt) {
  engine::Transform& t = transform();
  t.set_rotation(Quaternion::RotateTowards(t.rotation(), target, angularSpeed * dt));
}

void NavAgent::TransformStep(float dt) {
  int count = curPath ? static_cast<int>(curPath->vectorPath.size()) : 0;
  if (segment >= count) {
    isRuning = false;
    return;
  }
  const std::vector<Vector3>& points = curPath->vectorPath;
  Vector3 p = transform().position().flat();
  Vector3 d = (points[static_cast<size_t>(segment)] - p).flat();
  // A waypoint the body stands on exactly counts as reached even with a zero stop distance.
  while (d.magnitude() < stopDistance || d.sqrMagnitude() == 0) {
    // isRuning is left as it is here; it falls on the next frame, when the check at the top finds
    // no waypoint left.
    if (++segment >= count) return;
    d = (points[static_cast<size_t>(segment)] - p).flat();
  }
  TurnTowards(Quaternion::LookRotation(d, Vector3::up()), dt);
  // The minimum prevents overshoot: at speed 300 and dt 0.02 a step is 6 units, but a waypoint 4
  // away is landed on exactly.
  transform().set_position(p + d.normalized() * std::min(speed * dt, d.magnitude()));
  isRuning = true;
}

void NavAgent::SpeedStep(float dt) {
  Vector3 q = transform().position();
  float measured = dt > 0 ? (q - lastPos).flat().magnitude() / dt : 0;
  // Builds on the distance really covered, so a blocked body starts again from near zero. With
  // acceleration 300 and dt 0.02, a measured 100 becomes 106 and a measured 0 becomes 6.
  curSpeed = engine::Mathf::Clamp(measured + acceleration * dt, 0.0f, speed);
  lastPos = q;
}

void NavAgent::PhysicsStep(float dt) {
  engine::Rigidbody* rb = body.get();
  if (!rb) {
    if (!reportedMissing_) engine::Log::Error("nav", "NavAgent on " + gameObject().name() + " has no Rigidbody");
    reportedMissing_ = true;
    return;
  }
  int count = curPath ? static_cast<int>(curPath->vectorPath.size()) : 0;
  if (segment + 1 >= count) {
    rb->set_velocity(Vector3::zero());
    return;
  }
  const std::vector<Vector3>& points = curPath->vectorPath;
  Vector3 p = transform().position().flat();
  transform().set_position(p);
  Vector3 from = points[static_cast<size_t>(segment)];
  Vector3 s = (points[static_cast<size_t>(segment + 1)] - from).flat();
  Vector3 r = (p - from).flat();
  float toDestination = Vector3::Distance(destination, p);
  // stopDistance serves as a distance and as a speed: at 2, a body more than 2 units from its
  // destination is pushed out of others at no more than 2 units/s.
  rb->set_maxDepenetrationVelocity(toDestination > stopDistance ? stopDistance : kFreeDepenetration);
  float ss = s.sqrMagnitude();
  // Projects the body's offset onto the segment, so sideways distance does not count as progress:
  // for s = (10, 0, 0) and r = (4, 0, 3), j is (4, 0, 0).
  Vector3 j = ss > 0 ? s * (Vector3::Dot(r, s) / ss) : Vector3::zero();
  float jj = j.sqrMagnitude();
  // Compares squared lengths, so the margin depends on the segment: one of length 10 ends about
  // 0.025 short, one of length 1 about 0.29 short.
  if (ss > jj && ss - jj > 0.5f) {
    rb->set_velocity(s.normalized() * curSpeed);
    // A final heading that was never set is no heading: the last segment then turns along the path.
    bool last = segment + 2 == count && !IsZero(rotation);
    TurnTowards(last ? rotation : Quaternion::LookRotation(s, Vector3::up()), dt);
    return;
  }
  // The velocity stays as it was for this frame; the next one steers along the new segment or,
  // past the last, stops the body.
  ++segment;
}

}  // namespace game
