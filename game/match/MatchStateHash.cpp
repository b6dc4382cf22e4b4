#include "game/match/MatchStateHash.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "game/crowd/RoleControl.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"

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
  void AddText(const std::string& text) {
    Add(text.size());
    for (unsigned char b : text) hash_ = (hash_ ^ b) * 1099511628211ull;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// What the screens between and after matches change: an edited press that skips a check-in or a
// purchase shows here even when the match itself plays the same. Read without writing, so hashing
// changes nothing.
void AddPlayerRecord(Fnv& h) {
  const PlayerData& data = PlayerData::Instance();
  for (int value :
       {data.GetGoldNum(), data.GetPlayerExp(), data.GetPlayerLevel(), data.GetSkinIdx(), data.GetCheckTimes(),
        static_cast<int>(data.IsCheck()), data.GetWheelNum(), data.GetSpeedTimes(), data.GetMagneticTimes(),
        data.GetAddPeopleTimes(), data.GetBestPeopleNum(), engine::Prefs::GetInt(PlayerData::key_speedInUse, 0),
        engine::Prefs::GetInt(PlayerData::key_magneticInUse, 0),
        engine::Prefs::GetInt(PlayerData::key_addPeopleInUse, 0)}) {
    h.Add(value);
  }
  h.AddText(data.GetBuySkinHas());
  h.AddText(data.GetPlayerName());
  // The wheel's wait as seconds from now: the moment itself depends on when the run started.
  const std::string wheel = engine::Prefs::GetString(PlayerData::key_wheelTime, "");
  int64_t seconds = 0;
  const bool known = std::from_chars(wheel.data(), wheel.data() + wheel.size(), seconds).ec == std::errc{};
  h.Add(known);
  if (known) h.Add(seconds - engine::Clock::Wall().NowMicroseconds() / 1000000);
}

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
  AddPlayerRecord(h);
  // The next draws stand for the generator's whole state; drawn from a copy, so hashing changes nothing.
  engine::Rng next = engine::Random::Shared();
  h.Add(next.NextUInt());
  h.Add(next.NextUInt());
  return h.value();
}

}  // namespace game
