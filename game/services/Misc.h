#pragma once
// Short phone vibrations through the host's vibration class; a single pulse never starts while the
// previous one still runs.

#include <vector>

#include "game/services/HostClass.h"

namespace game::SDK {

class Misc {
 public:
  // One vibration of `t` seconds unless one is still running.
  static void Vibrator(float t);
  // Durations in seconds; fewer than two entries make no call. Leaves single pulses alone.
  static void ContinueVibrator(const std::vector<float>& t, int loop);
  static void CancelVibrator();

  static void ResetForTests() {
    nextTime = 0;
    cd = 0;
  }

 private:
  static HostClass& MiscHlpe();

  static inline float nextTime = 0;  // game clock, s: the earliest start of the next single pulse
  static inline float cd = 0;        // s, the last single pulse accepted
};

}  // namespace game::SDK
