/*
 * Times the wheel's free spin and pays its prizes. t and lastTime mirror values in the player
 * record, so a step that writes the record updates them too, and PaySpin puts them back by hand
 * when the change cannot be stored.
 */
#include "game/ui/AwardTip.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/data/PlayerData.h"
#include "game/roster/GameConfig.h"

namespace game {

namespace {

// Needs at least one entry, which the constructor ensures. With three waits, a count of 5 gives
// index 2.
int Clamp(int index, const std::vector<int>& times) { return std::clamp(index, 0, static_cast<int>(times.size()) - 1); }

}  // namespace

AwardTip::AwardTip() {
  if (GameConfig* config = GameConfig::Instance()) times = config->awardWheelTime;
  for (int& wait : times) wait = std::max(0, wait);
  if (times.empty()) {
    engine::Log::Error("ui", "the scene gives the wheel no wait times; a free spin comes every " +
                                 std::to_string(fallbackWait) + " s");
    times = {fallbackWait};
  }
  PlayerData& data = PlayerData::Instance();
  t = Clamp(data.GetWheelNum(), times);
  lastTime = data.GetWheelTime();
}

int64_t AwardTip::Now() { return engine::Clock::Wall().NowMicroseconds() / 1000000; }

void AwardTip::RestartWhenClockWentBack(int64_t now) {
  if (now >= lastTime) return;
  engine::Log::Warning("ui", "the clock is before the last wheel spin; the wheel's wait starts again from now");
  lastTime = PlayerData::Instance().RecordWheelTime();
}

int AwardTip::GetNextTime() {
  int64_t now = Now();
  RestartWhenClockWentBack(now);
  // With a wait of 300, a last spin at 1000 and now at 1100, 200 s are left; at 1400 the -100
  // becomes 0. The sum is 64-bit and clamped before it is narrowed.
  int64_t left = times[t] + lastTime - now;
  return static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
}

void AwardTip::AwardSucces() {
  int64_t now = Now();
  RestartWhenClockWentBack(now);
  if (now < lastTime + times[t]) return;
  t = Clamp(PlayerData::Instance().AddWheelNum(), times);
  lastTime = PlayerData::Instance().RecordWheelTime();
}

bool AwardTip::PaySpin(const PlayerData::Reward& prize, bool timed) {
  const int spinsBefore = t;
  const int64_t lastBefore = lastTime;
  // Opened before the spin and the prize are written, so that Commit stores both together.
  PlayerData::Change change;
  if (timed) AwardSucces();
  PlayerData::Instance().Grant(prize);
  if (change.Commit()) return true;
  t = spinsBefore;
  lastTime = lastBefore;
  return false;
}

}  // namespace game
