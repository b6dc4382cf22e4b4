#pragma once
// Fills the arena with neutral people: spawns walkers at its point up to maxNum, one per interval,
// and sends idle ones to random spots of its wander box. Neutral people join whoever touches them.

#include <cstddef>

#include "game/crowd/Leader.h"

namespace engine {
class BoxCollider;
}

namespace game {

class RoleSpawner : public game::Leader {
  THRONG_COMPONENT(RoleSpawner)
 public:
  static constexpr int kNeutralLayer = 20;

  int maxNum = 10;                                   // people owned at most, >= 0
  float bornInterval = 3;                            // s between two spawns, > 0
  engine::Handle<engine::SceneObject> bornPosProxy;  // spawn point and facing
  engine::Handle<engine::BoxCollider> range;         // wander area
  float lastTime = 0;                                // game clock of the last spawn, s

  // The most people this spawner can have made by the end of `seconds` from now: a full street,
  // then one refill per interval.
  size_t MostPeople(float seconds) const;

  // Every competitor, even one without members, outranks neutral people.
  int Ability() const override { return -1; }

  void MemberChcek(const MemberPtr& member);
  void MemberInit(LeaderMember& member);

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
