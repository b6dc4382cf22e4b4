#pragma once
// The magnet boost: for a while, every neutral person within a radius of the player's leader runs
// straight at it (and joins the crowd on contact).

#include <vector>

#include "engine/core/Component.h"
#include "game/boosts/IBuff.h"

namespace engine {
class Collider;
}

namespace game {

class RoleControl;

class MagneticBuff : public engine::Component, public IBuff {
  THRONG_COMPONENT(MagneticBuff)
 public:
  static constexpr int kCapacity = 1024;         // people pulled per frame at most
  static constexpr float kEndThreshold = 0.01f;  // s left at which the boost ends
  static constexpr float kReachHalfHeight = 10;  // units above and below the leader the pull reaches
  static constexpr int kNeutralLayer = 20;

  float speed = 0;  // units/s, > 0: how fast caught people run to the leader (authored)
  float range = 0;  // units, > 0: radius of the pull (authored)
  float time = 10;  // s, > 0: duration
  engine::Handle<engine::SceneObject> effectTemplate;  // shown round the leader while active
  float remainTime = 0;                                // s left
  engine::Handle<RoleControl> leader;                  // the player's leader
  engine::Handle<engine::SceneObject> effect;          // the template's copy, made on first use and kept

  MagneticBuff() = default;
  // A copy takes the settings and starts idle.
  MagneticBuff(const MagneticBuff& other);

  void Play() override;
  void Stop() override;

 protected:
  // Idle until played, whatever the authored flag.
  void Awake() override { set_enabled(false); }
  void LateUpdate() override;

 private:
  std::vector<engine::Collider*> results = std::vector<engine::Collider*>(kCapacity);  // read within the frame only
};

}  // namespace game
