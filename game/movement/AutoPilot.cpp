#include "game/movement/AutoPilot.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/crowd/RoleControl.h"
#include "game/match/PlayerManager.h"
#include "game/match/Role.h"
#include "game/movement/InputControl.h"
#include "game/movement/NavMeshHelp.h"

namespace game {

namespace {
constexpr int kNeutralMask = 1 << 20;
constexpr float kWanderSeconds = 4;
}  // namespace

AutoPilot::AutoPilot(const AutoPilot& other)
    : engine::Component(other),
      fleeRadius(other.fleeRadius),
      chaseRadius(other.chaseRadius),
      peopleRadius(other.peopleRadius),
      dragLength(other.dragLength) {}

void AutoPilot::Update() {
  const PlayerManager::RolePtr& player = PlayerManager::Instance().LocalPlayer();
  RoleControl* mine = player ? player->control.get() : nullptr;
  if (!mine || player->state != RoleState::Fight || !mine->isActiveAndEnabled()) {
    Release();
    return;
  }
  engine::Vector3 direction;
  if (Heading(mine->transform().position(), direction)) {
    Steer(direction);
  } else {
    Release();
  }
}

// Run from the nearest bigger crowd, else chase the nearest smaller one, else the nearest neutral
// person, else wander to random spots of the streets.
bool AutoPilot::Heading(engine::Vector3 from, engine::Vector3& direction) {
  const PlayerManager::RolePtr& player = PlayerManager::Instance().LocalPlayer();
  const int strength = player->control->Ability();
  float threat = fleeRadius, prey = chaseRadius;
  engine::Vector3 flee, chase;
  bool fleeing = false, chasing = false;
  for (const PlayerManager::RolePtr& other : PlayerManager::Instance().Roles()) {
    RoleControl* c = other->control.get();
    if (other == player || !c || !c->gameObject().activeInHierarchy() || other->state != RoleState::Fight) continue;
    engine::Vector3 offset = (c->transform().position() - from).flat();
    float distance = offset.magnitude();
    if (c->Ability() > strength && distance < threat) {
      threat = distance;
      flee = -offset;
      fleeing = true;
    } else if (c->Ability() < strength && distance < prey) {
      prey = distance;
      chase = offset;
      chasing = true;
    }
  }
  if (fleeing || chasing) {
    direction = (fleeing ? flee : chase).normalized();
    return direction.sqrMagnitude() > 0;
  }
  int found =
      engine::PhysicsWorld::OverlapCapsule(from + engine::Vector3(0, 10, 0), from - engine::Vector3(0, 10, 0),
                                           peopleRadius, hits.data(), static_cast<int>(hits.size()), kNeutralMask);
  float nearest = peopleRadius * peopleRadius;
  for (int i = 0; i < found; ++i) {
    engine::Vector3 offset = (hits[static_cast<size_t>(i)]->transform().position() - from).flat();
    if (offset.sqrMagnitude() < nearest) {
      nearest = offset.sqrMagnitude();
      direction = offset;
    }
  }
  if (found > 0 && direction.sqrMagnitude() > 0.01f) {
    direction = direction.normalized();
    return true;
  }
  if (engine::Time::time() > wanderUntil || (wanderTarget - from).flat().magnitude() < 3) {
    NavMeshHelp* mesh = NavMeshHelp::Instance();
    wanderTarget =
        mesh ? mesh->GetNavMeshRandomPos()
             : from + engine::Vector3(engine::Random::Range(-20.0f, 20.0f), 0, engine::Random::Range(-20.0f, 20.0f));
    wanderUntil = engine::Time::time() + kWanderSeconds;
  }
  direction = (wanderTarget - from).flat().normalized();
  return direction.sqrMagnitude() > 0;
}

void AutoPilot::Steer(engine::Vector3 worldDirection) {
  InputControl* input = InputControl::Instance();
  if (!input) return;
  // The drag input turns screen directions by the rig's heading; undo that heading here.
  float yaw = input->CameraProxy() ? input->CameraProxy()->transform().eulerAngles().y : 0;
  engine::Vector3 local = engine::Quaternion::Inverse(engine::Quaternion::Euler(0, yaw, 0)) * worldDirection;
  const engine::Vector2 anchor{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  if (!dragging) {
    dragging = true;
    input->OnBeginDrag(anchor);
  }
  input->OnDrag(anchor + engine::Vector2(local.x, local.z).normalized() * dragLength);
}

void AutoPilot::Release() {
  if (!dragging) return;
  dragging = false;
  if (InputControl* input = InputControl::Instance()) input->OnEndDrag();
}

}  // namespace game
