#pragma once
// The phone's vibrator on a desktop: single pulses and on/off patterns played on a rumble device.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/host/Rumble.h"

namespace engine {

class DesktopVibrator {
 public:
  // Null: no device, every call does nothing.
  explicit DesktopVibrator(std::shared_ptr<Rumble> rumble) : rumble(std::move(rumble)) {}

  void Vibrate(int64_t ms);
  // Durations in ms alternate off and on, starting with off; after the last one the pattern
  // goes on from index `loop`, or ends when `loop` is outside it (-1).
  void Pattern(std::vector<int64_t> pattern, int loop, double now);
  void Cancel();
  void Update(double now);

 private:
  void Enter(size_t index, double at);

  std::shared_ptr<Rumble> rumble;
  std::vector<int64_t> pattern;
  int loop = -1;
  size_t step = 0;
  double stepEnd = 0;  // game clock, s
  bool playing = false;
};

}  // namespace engine
