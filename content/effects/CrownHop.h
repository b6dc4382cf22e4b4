#pragma once
// The leader's crown hops now and then while it is shown: its "hop" clip fires "hopped" as it
// lands, and the trigger on the crown brings the next hop after a rest.

#include "engine/core/Component.h"
#include "game/presentation/EventCell.h"

namespace content {

class CrownHop : public engine::Component {
  THRONG_COMPONENT(CrownHop)
 public:
  static constexpr const char* kClip = "hop";
  static constexpr const char* kLanded = "hopped";
  float firstHop = 0.8f;  // s after the crown appears, >= 0
  float rest = 3.5f;      // s between a landing and the next hop, >= 0

  CrownHop() = default;
  // A copy wires its own crown.
  CrownHop(const CrownHop& other) : engine::Component(other), firstHop(other.firstHop), rest(other.rest) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Hop();

  game::AnimationCallback landed;
  int delayedListener = 0;
};

}  // namespace content
