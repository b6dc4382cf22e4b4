/*
 * Steers the player's leader through a virtual drag while that leader is in the fight. Update
 * first checks the roster and the leader, which Heading then uses unchecked. Heading runs once per
 * reaction time and its result is held; Steer turns the held direction into a drag position every
 * frame. Release ends the drag when the leader is out of the fight or no direction was found, and
 * the dragging flag keeps begin and end from being sent twice.
 */
#include "game/movement/AutoPilot.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/crowd/InfectiousComponent.h"
#include "game/crowd/RoleControl.h"
#include "game/movement/InputControl.h"
#include "game/pathing/NavMeshHelp.h"
#include "game/roster/Competitors.h"
#include "game/roster/Role.h"

namespace game {

namespace {
constexpr int kNeutralMask = 1 << 20;
constexpr int kCompetitorMask = 0x7FE00000;  // layers 21 to 30
constexpr float kDangerWeight = 3;           // how much more a close threat counts than a target
constexpr float kWanderSeconds = 4;
}  // namespace

// Copies the settings and the roster callback only. The heading, timers and dragging flag start
// afresh, so a copy never ends a drag it did not begin.
AutoPilot::AutoPilot(const AutoPilot& other)
    : engine::Component(other),
      fleeRadius(other.fleeRadius),
      chaseRadius(other.chaseRadius),
      peopleRadius(other.peopleRadius),
      dragLength(other.dragLength),
      reactionTime(other.reactionTime),
      competitors(other.competitors) {}

void AutoPilot::Update() {
  if (!competitors) {
    Release();
    return;
  }
  const Competitors::RolePtr& player = competitors().LocalPlayer();
  RoleControl* mine = player ? player->control.get() : nullptr;
  if (!mine || player->state != RoleState::Fight || !mine->isActiveAndEnabled()) {
    Release();
    return;
  }
  const float now = engine::Time::time();
  // decideAt starts at 0, so the first fighting frame decides at once; at 0.25 s and 60 frames a
  // second a heading then lasts about 15 frames.
  if (now >= decideAt) {
    decideAt = now + reactionTime;
    if (!Heading(mine->transform().position(), heading)) heading = engine::Vector3();
  }
  if (heading.sqrMagnitude() > 0) {
    Steer(heading);
  } else {
    Release();
  }
}

// Every body of a bigger crowd nearby pushes the heading away, harder the closer it is; the
// nearest smaller crowd's leader, else the nearest neutral person, else a random street spot pulls.
bool AutoPilot::Heading(engine::Vector3 from, engine::Vector3& direction) {
  Competitors& playing = competitors();
  const Competitors::RolePtr& player = playing.LocalPlayer();
  RoleControl* mine = player->control.get();
  const int strength = mine->Ability();
  const engine::Vector3 up(0, 10, 0);

  engine::Vector3 danger;
  int found = engine::PhysicsWorld::OverlapCapsule(from + up, from - up, fleeRadius, hits.data(),
                                                   static_cast<int>(hits.size()), kCompetitorMask);
  for (int i = 0; i < found; ++i) {
    auto* body = hits[static_cast<size_t>(i)]->gameObject().GetComponent<InfectiousComponent>();
    Infect* owner = body ? body->Owner() : nullptr;
    Leader* crowd = owner ? owner->Leader() : nullptr;
    // Strict here and in the chase below: a crowd of equal ability is neither fled nor chased.
    if (!crowd || crowd == mine || crowd->Ability() <= strength) continue;
    engine::Vector3 away = (from - hits[static_cast<size_t>(i)]->transform().position()).flat();
    float distance = away.magnitude();
    // The push falls linearly to 0 at fleeRadius: with 14, a body 7 units away adds 0.5. Weighted
    // by 3 that is 1.5, enough to outweigh the unit pull, and the pushes of several bodies add up.
    // The test keeps a body on the same spot from dividing by zero.
    if (distance > 1e-3f) danger += away / distance * ((fleeRadius - distance) / fleeRadius);
  }

  engine::Vector3 pull;
  float prey = chaseRadius;
  for (const Competitors::RolePtr& other : playing.Roles()) {
    RoleControl* c = other->control.get();
    if (other == player || !c || !c->gameObject().activeInHierarchy() || other->state != RoleState::Fight) continue;
    engine::Vector3 offset = (c->transform().position() - from).flat();
    if (c->Ability() < strength && offset.magnitude() < prey) {
      prey = offset.magnitude();
      pull = offset.normalized();
    }
  }
  if (pull.sqrMagnitude() == 0) {
    found = engine::PhysicsWorld::OverlapCapsule(from + up, from - up, peopleRadius, hits.data(),
                                                 static_cast<int>(hits.size()), kNeutralMask);
    float nearest = peopleRadius * peopleRadius;
    for (int i = 0; i < found; ++i) {
      engine::Vector3 offset = (hits[static_cast<size_t>(i)]->transform().position() - from).flat();
      // Anyone within 0.1 units is skipped, being too close to give a usable direction.
      if (offset.sqrMagnitude() < nearest && offset.sqrMagnitude() > 0.01f) {
        nearest = offset.sqrMagnitude();
        pull = offset.normalized();
      }
    }
  }
  if (pull.sqrMagnitude() == 0) {
    // The spot is kept across decisions until 4 s pass or it is under 3 units away; a new one at
    // each decision would make the leader zigzag.
    if (engine::Time::time() > wanderUntil || (wanderTarget - from).flat().magnitude() < 3) {
      NavMeshHelp* mesh = NavMeshHelp::Instance();
      wanderTarget =
          mesh ? mesh->GetNavMeshRandomPos()
               : from + engine::Vector3(engine::Random::Range(-20.0f, 20.0f), 0, engine::Random::Range(-20.0f, 20.0f));
      wanderUntil = engine::Time::time() + kWanderSeconds;
    }
    pull = (wanderTarget - from).flat().normalized();
  }
  direction = (pull + danger * kDangerWeight).normalized();
  return direction.sqrMagnitude() > 0;
}

void AutoPilot::Steer(engine::Vector3 worldDirection) {
  InputControl* input = InputControl::Instance();
  if (!input) return;
  // The drag input turns screen directions by the rig's heading; undo that heading here.
  float yaw = input->CameraProxy() ? input->CameraProxy()->transform().eulerAngles().y : 0;
  // At yaw 0, world +z becomes a drag towards +y, the way the Up key drags.
  engine::Vector3 local = engine::Quaternion::Inverse(engine::Quaternion::Euler(0, yaw, 0)) * worldDirection;
  const engine::Vector2 anchor{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  if (!dragging) {
    dragging = true;
    input->OnBeginDrag(anchor);
  }
  // dragLength has to exceed InputControl's limit, or the drag stays inside the dead zone.
  input->OnDrag(anchor + engine::Vector2(local.x, local.z).normalized() * dragLength);
}

void AutoPilot::Release() {
  if (!dragging) return;
  dragging = false;
  if (InputControl* input = InputControl::Instance()) input->OnEndDrag();
}

}  // namespace game
