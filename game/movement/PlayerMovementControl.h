#pragma once
// The player's leader: turns towards the drag direction at a capped rate, runs while the finger is
// down (and until the turn is done), stays on the walkable area and switches between run and idle.

#include "engine/math/Quaternion.h"
#include "game/crowd/RoleControl.h"

namespace game {

class InputControl;

class PlayerMovementControl : public RoleControl {
  THRONG_COMPONENT(PlayerMovementControl)
 public:
  static constexpr float kWalkableSearch = 100;  // units round the leader searched for walkable ground

  engine::Quaternion targetRotation;  // heading the leader turns towards

  PlayerMovementControl() = default;
  // A copy takes the heading; its drag subscription is its own.
  PlayerMovementControl(const PlayerMovementControl& other);

  bool IsLocalPlayerControl() const override { return true; }
  void OnChangeForward(engine::Vector3 forward);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Handle<InputControl> input;
  int subscription = 0;
};

}  // namespace game
