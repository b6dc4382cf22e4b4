#pragma once
// The speed boost: the player's leader and crowd run at a boosted speed for a while, then at the
// speed they had before.

#include "engine/core/Component.h"
#include "game/boosts/IBuff.h"

namespace game {

class RoleControl;

class SpeedBuff : public engine::Component, public IBuff {
  THRONG_COMPONENT(SpeedBuff)
 public:
  static constexpr float kEndThreshold = 0.01f;  // s left at which the boost ends

  float addSpeed = 0;  // units/s, > 0: the boosted speed itself, not an increment (authored)
  float time = 10;     // s, > 0: duration
  engine::Handle<engine::SceneObject> effectTemplate;  // shown round the leader while boosted
  float remainTime = 0;                                // s left
  engine::Handle<RoleControl> control;                 // the player's leader while boosted
  float oldSpeed = 0;                                  // units/s the leader had before
  engine::Handle<engine::SceneObject> effect;          // the template's copy, made on first use and kept

  SpeedBuff() = default;
  // A copy takes the settings and starts idle.
  SpeedBuff(const SpeedBuff& other);

  // Playing and holding a live leader.
  bool Active() const;
  void Play() override;
  void Stop() override;

 protected:
  // Idle until played, whatever the authored flag: an idle buff has no speed to give back.
  void Awake() override { set_enabled(false); }
  void LateUpdate() override;

 private:
  void End();
};

}  // namespace game
