/*
 * Steers a body from drag input. The input callback just stores a heading; the frame update turns
 * the body towards it, moves it along its own forward direction and puts it on reachable ground.
 * Enabling subscribes and disabling unsubscribes with the stored id, so the two must stay a pair.
 */
#include "game/movement/PlayerMovementControl.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/app/Util.h"
#include "game/movement/CameraControl.h"
#include "game/movement/InputControl.h"
#include "game/pathing/NavAgent.h"

namespace game {

namespace {
// The dot of two unit quaternions is the cosine of half the angle between them, so 1e-6 leaves
// about 0.16 degrees.
constexpr float kFacingTolerance = 1e-6f;  // 1 - |dot| below this counts as facing the heading
}  // namespace

PlayerMovementControl::PlayerMovementControl(const PlayerMovementControl& other)
    : RoleControl(other), targetRotation(other.targetRotation) {}

void PlayerMovementControl::OnEnable() {
  RoleControl::OnEnable();
  vibrator = true;
  if (InputControl* drag = InputControl::Instance()) {
    if (CameraControl* camera = CameraControl::Instance()) drag->SetCameraProxy(&camera->gameObject());
    engine::Handle<PlayerMovementControl> self(this);
    subscription = drag->AddOnInput([self](engine::Vector3 forward) {
      if (PlayerMovementControl* control = self.get()) control->OnChangeForward(forward);
    });
    input = drag;
  }
  // Starting from the present heading keeps the leader idle until a drag arrives; a heading left
  // from a copy would set it running.
  targetRotation = transform().rotation();
  // Steered directly, never along a path.
  if (NavAgent* own = agent.get()) own->set_enabled(false);
}

void PlayerMovementControl::OnDisable() {
  RoleControl::OnDisable();
  if (InputControl* drag = input.get()) drag->RemoveOnInput(subscription);
  input.Reset();
  subscription = 0;
}

void PlayerMovementControl::OnChangeForward(engine::Vector3 forward) {
  if (forward.sqrMagnitude() == 0) return;  // no direction to look along
  targetRotation = engine::Quaternion::LookRotation(forward, transform().up());
}

void PlayerMovementControl::Update() {
  InputControl* drag = input.get();
  const bool inputting = drag && drag->Inputting();
  engine::Transform& t = transform();
  // q and -q are one rotation, so the sign of the dot product does not matter.
  const bool facing = 1 - std::fabs(engine::Quaternion::Dot(t.rotation(), targetRotation)) < kFacingTolerance;
  if (!inputting && facing) {
    PlayAnimation("idle");
    RoleControl::Update();
    return;
  }
  PlayAnimation("run");
  const float dt = engine::Time::deltaTime();
  t.set_rotation(engine::Quaternion::RotateTowards(t.rotation(), targetRotation, angleSpeed * dt));
  // Moves along the heading just turned to, so a reversal is run as a curve.
  engine::Vector3 moved = t.position() + t.forward() * (speed * dt);
  t.set_position(Util::GetNearestReachable(moved, kWalkableSearch, -1));
  RoleControl::Update();
}

}  // namespace game
