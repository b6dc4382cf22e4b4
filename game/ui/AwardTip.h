#pragma once
// The lucky wheel's cooldown clock: when the next free spin is due, from the number of timed spins
// taken and the moment of the last one, both kept in the player record.

#include <cstdint>
#include <vector>

#include "game/app/Singleton.h"
#include "game/data/PlayerData.h"

namespace game {

class AwardTip : public Singleton<AwardTip> {
 public:
  // The wait a wheel without authored wait times gets, s.
  static constexpr int fallbackWait = 300;

  std::vector<int> times;  // s to wait before each successive timed spin; the last repeats, each >= 0
  int t = 0;               // index into times: the timed spins taken so far, clamped
  int64_t lastTime = 0;    // whole seconds of local time of the last timed spin

  // Reads the wait times from the scene's tuning record and the spins taken from the player record.
  AwardTip();

  // Seconds until the next free spin; 0 when it is due.
  int GetNextTime();
  // Records a timed spin, when the free one was due; any other spin leaves the clock alone.
  void AwardSucces();
  // Pays what a spin stopped at, and for a timed spin records it, as one change: a quit at any
  // moment leaves both or neither. False (nothing changed) when it could not be stored.
  bool PaySpin(const PlayerData::Reward& prize, bool timed);

 private:
  static int64_t Now();
  // A clock set back before the last spin would otherwise hold the free spin back by however far
  // it moved: the wait starts again from now instead.
  void RestartWhenClockWentBack(int64_t now);
};

}  // namespace game
