#pragma once
// The lucky wheel's cooldown clock: when the next free timed spin is due.

#include <cstdint>
#include <vector>

#include "game/app/Singleton.h"

namespace game {

class AwardTip : public Singleton<AwardTip> {
 public:
  // Reads the waiting times from the scene's tuning record and the spins taken from the player record.
  AwardTip();

  // Whole seconds until the next free spin; 0 when it is due.
  int GetNextTime() const;
  // Records a timed spin when the free one is due; a spin bought while waiting leaves the clock alone.
  void AwardSucces();

  std::vector<int> times;  // s to wait before each successive timed spin; the last repeats
  int t = 0;               // index into times: timed spins taken, clamped to the list
  int64_t lastTime = 0;    // whole seconds of local time of the last timed spin

 private:
  int Wait() const;
  int Clamp(int spins) const;
};

}  // namespace game
