#pragma once
// The player's own leader is heard walking: each "footstep" its clips fire plays a soft step on
// the effects layer, no more often than a brisk run's steps come.

#include "engine/core/Component.h"
#include "game/presentation/EventCell.h"

namespace game {

class LeaderFootsteps : public engine::Component {
  THRONG_COMPONENT(LeaderFootsteps)
 public:
  static constexpr const char* kEvent = "footstep";
  static constexpr const char* kSound = "Sound/sfx/footstep";
  float minInterval = 0.22f;  // s of game clock between two steps heard, >= 0

  LeaderFootsteps() = default;
  // A copy registers its own callback.
  LeaderFootsteps(const LeaderFootsteps& other) : engine::Component(other), minInterval(other.minInterval) {}

  int stepsHeard() const { return heard; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Step();

  AnimationCallback callback;
  float nextStep = 0;
  int heard = 0;
};

}  // namespace game
