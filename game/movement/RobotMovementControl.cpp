/*
 * Drives a leader with a state machine that runs once per frame after the base update. Wandering
 * calls the overlap search, which may pick a target and switch to chasing or fleeing; those states
 * run until a timer or a lost target sends the machine back to None. Movement goes out as
 * destinations for the navigation agent, and the agent's stop flag comes back as the sign that a
 * leg has ended.
 */
#include "game/movement/RobotMovementControl.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/crowd/InfectiousComponent.h"
#include "game/pathing/NavAgent.h"
#include "game/pathing/NavMeshHelp.h"

namespace game {

namespace {

// The crowd a body belongs to, through its conversion component; empty for a member between crowds.
game::Leader* CrowdOf(engine::SceneObject& body) {
  InfectiousComponent* infectious = body.GetComponent<InfectiousComponent>();
  Infect* owner = infectious ? infectious->Owner() : nullptr;
  return owner ? owner->Leader() : nullptr;
}

}  // namespace

RobotMovementControl::RobotMovementControl(const RobotMovementControl& other)
    : RoleControl(other),
      searchRadius(other.searchRadius),
      searchInterval(other.searchInterval),
      pursuitRadius(other.pursuitRadius),
      pursuitTime(other.pursuitTime),
      range(other.range),
      nonPlayer0Layer(other.nonPlayer0Layer) {}

void RobotMovementControl::OnEnable() {
  RoleControl::OnEnable();
  PlayAnimation("run");
  if (NavAgent* own = agent.get()) {
    // AIRunning depends on IsStop, which the agent maintains in transform mode only.
    own->physic = false;
    own->speed = speed;
    if (engine::CapsuleCollider* capsule = collider.get()) own->stopDistance = capsule->radius();
  }
}

void RobotMovementControl::Update() {
  RoleControl::Update();
  AIRunning();
}

void RobotMovementControl::SetDestination(engine::Vector3 target) {
  if (NavAgent* own = agent.get()) own->SetDestination(target);
}

engine::Vector3 RobotMovementControl::LegEnd(engine::Vector3 direction) const {
  return transform().position() + direction * (speed * pursuitTime);
}

bool RobotMovementControl::LookAround(float now) {
  // Clearing the leader's own layer bit keeps its own crowd out of the results: on layer 23, bit
  // 23 is dropped.
  int mask = nonPlayer0Layer & ~(1 << gameObject().layer());
  float radius = pursuitRadius;
  // Neutral people are looked for only once per interval; other crowds every frame.
  if (now > freeRoleTime + searchInterval) {
    radius = searchRadius;
    // Stamped even when nothing is found, so an empty search also waits a full interval before
    // neutral people are included again.
    freeRoleTime = now;
    mask |= 1 << kNeutralLayer;
  }
  const engine::Vector3 p = transform().position();
  const engine::Vector3 reach = engine::Vector3::up() * kSearchHalfHeight;
  int found = engine::PhysicsWorld::OverlapCapsule(p + reach, p - reach, radius, colliders.data(),
                                                   static_cast<int>(colliders.size()), mask);
  if (found <= 0) return false;
  // The engine's first report, not the nearest: no order is relied on.
  engine::SceneObject& hit = colliders[0]->gameObject();
  if (hit.layer() == kNeutralLayer) {
    freeRole = &hit;
    curState = AIState::FreeRole;
    return true;
  }
  game::Leader* other = CrowdOf(hit);
  if (!other) return false;
  // Strict comparison both ways: 5 against 8 flees, 8 against 5 chases.
  if (Ability() < other->Ability()) {
    leaderRole = &other->gameObject();
    curState = AIState::Avoid;
    return true;
  }
  if (other->Ability() < Ability()) {
    leaderRole = &other->gameObject();
    curState = AIState::Pursuit;
    return true;
  }
  return false;  // equal strengths ignore each other
}

void RobotMovementControl::AIRunning() {
  const float now = engine::Time::time();
  const bool entered = curState != lastState;
  NavAgent* own = agent.get();
  const bool stopped = !own || own->IsStop();
  // A `return` below leaves lastState behind, so the next run sees the new state as entered.
  switch (curState) {
    case AIState::None:
      if (NavMeshHelp* mesh = NavMeshHelp::Instance()) SetDestination(mesh->GetNavMeshRandomPos());
      // The break records FindPath as the last state, so a Pursuit that follows an earlier Pursuit
      // still counts as entered and restarts its timer.
      curState = AIState::FindPath;
      break;
    case AIState::FindPath:
      // Set before looking round, so that a target found in the same frame overrides the return to
      // None.
      if (stopped) curState = AIState::None;
      if (LookAround(now)) return;
      break;
    case AIState::FreeRole: {
      if (entered) freeRoleTime = now;
      engine::SceneObject* person = freeRole.get();
      // A person whose layer is no longer neutral ends the chase early. The new stamp delays the
      // next neutral search too: with an interval of 0.5, a chase entered at 10.0 ends just after
      // 10.5 and neutral people are looked for again just after 11.0.
      if (freeRoleTime + searchInterval < now || !person || person->layer() != kNeutralLayer) {
        freeRoleTime = now;
        curState = AIState::None;
        return;
      }
      SetDestination(person->transform().position());
      break;
    }
    case AIState::Pursuit: {
      if (entered) leaderTime = now;
      engine::SceneObject* chased = leaderRole.get();
      if (leaderTime + pursuitTime < now || !chased || !chased->activeInHierarchy()) {
        curState = AIState::None;
        return;
      }
      if (stopped) {
        // Returning here leaves the last state at Pursuit, which makes the next run take the entry
        // branch of PursuitAfter.
        curState = AIState::PursuitAfter;
        return;
      }
      SetDestination(chased->transform().position());
      break;
    }
    case AIState::PursuitAfter: {
      if (entered) {
        leaderTime = now;
        engine::SceneObject* chased = leaderRole.get();
        if (!chased) {
          curState = AIState::None;
          return;
        }
        // The direction is taken once, on entry, and the chased leader is not tracked afterwards.
        // At speed 10 and a pursuitTime of 2 the leg is 20 units, even if the other leader is 3
        // away.
        SetDestination(LegEnd((chased->transform().position() - transform().position()).normalized()));
      }
      if (now > leaderTime + pursuitTime) {
        curState = AIState::None;
        return;
      }
      break;
    }
    case AIState::Avoid:
      if (entered || stopped) {
        if (entered) leaderTime = now;
        // A new way out every time the previous flight point is reached in time.
        float degrees = static_cast<float>(engine::Random::Range(90, 270));
        // Turning 90 to 270 degrees from the current heading leads sideways or back, 180 being a
        // full reversal. Further legs leave leaderTime alone, so they do not prolong the flight.
        SetDestination(LegEnd(engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * transform().forward()));
      }
      if (now > leaderTime + pursuitTime) {
        curState = AIState::None;
        return;
      }
      break;
  }
  lastState = curState;
}

}  // namespace game
