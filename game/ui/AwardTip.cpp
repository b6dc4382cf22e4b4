#include "game/ui/AwardTip.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/data/PlayerData.h"
#include "game/match/GameConfig.h"

namespace game {

namespace {

int64_t NowSeconds() { return engine::Clock::Wall().NowMicroseconds() / 1000000; }

}  // namespace

AwardTip::AwardTip() {
  if (const GameConfig* config = GameConfig::Instance()) {
    times = config->awardWheelTime;
  } else {
    engine::Log::Warning("ui", "no scene tuning record: the lucky wheel has no cooldown");
  }
  t = Clamp(PlayerData::Instance().GetWheelNum());
  lastTime = PlayerData::Instance().GetWheelTime();
}

int AwardTip::Clamp(int spins) const { return std::clamp(spins, 0, std::max(0, static_cast<int>(times.size()) - 1)); }

// An empty list of waiting times makes every spin free at once rather than reading past the list.
int AwardTip::Wait() const { return times.empty() ? 0 : times[static_cast<size_t>(t)]; }

int AwardTip::GetNextTime() const {
  int64_t left = Wait() + lastTime - NowSeconds();
  return static_cast<int>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

void AwardTip::AwardSucces() {
  if (NowSeconds() < lastTime + Wait()) return;
  t = Clamp(PlayerData::Instance().AddWheelNum());
  lastTime = PlayerData::Instance().RecordWheelTime();
}

}  // namespace game
