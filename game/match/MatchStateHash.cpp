#include "game/match/MatchStateHash.h"

#include <bit>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/crowd/RoleControl.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/match/Role.h"

namespace game {

namespace {

// FNV-1a over the bytes of each value: any change of any bit shows.
class Fnv {
 public:
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

uint64_t MatchStateHash() {
  Fnv h;
  h.Add(engine::Time::timeAsDouble());
  h.Add(engine::Time::frameCount());
  if (GameScene* match = GameScene::Current()) {
    h.Add(static_cast<int32_t>(match->State()));
    h.Add(match->beginTime);
    h.Add(match->reliveCount);
  }
  for (const auto& role : PlayerManager::Instance().Roles()) {
    h.Add(role->Index);
    h.Add(static_cast<int32_t>(role->state));
    h.Add(role->MemberCount());
    h.Add(role->Score());
    h.Add(role->KillCount());
    if (RoleControl* control = role->control.get()) {
      engine::Vector3 p = control->transform().position();
      h.Add(p.x);
      h.Add(p.y);
      h.Add(p.z);
    }
  }
  // The next draws stand for the generator's whole state; drawn from a copy, so hashing changes nothing.
  engine::Rng next = engine::Random::Shared();
  h.Add(next.NextUInt());
  h.Add(next.NextUInt());
  return h.value();
}

}  // namespace game
