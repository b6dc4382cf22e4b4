#pragma once
// Short phone vibrations through the host's vibration class; a single pulse never starts while the
// previous one still runs. With vibration switched off in the settings every start is a no-op.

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

  static void SetEnabled(bool on) { enabled = on; }
  static bool Enabled() { return enabled; }

  static void ResetForTests() {
    nextTime = 0;
    cd = 0;
    enabled = true;
  }

 private:
  static HostClass& MiscHlpe();

  static inline float nextTime = 0;  // game clock, s: the earliest start of the next single pulse
  static inline float cd = 0;        // s, the last single pulse accepted
  static inline bool enabled = true;
};

}  // namespace game::SDK
