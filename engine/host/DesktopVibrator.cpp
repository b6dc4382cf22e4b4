/*
 * Plays a vibration pattern as timed steps: Pattern drops the old one and enters step 0, then
 * Update, called with the same clock, enters the next step when the current one has run out. Odd
 * steps start the rumble, even ones just wait.
 */
#include "engine/host/DesktopVibrator.h"

#include <algorithm>

namespace engine {

void DesktopVibrator::Vibrate(int64_t ms) {
  if (rumble) rumble->Start(ms);
}

void DesktopVibrator::Pattern(std::vector<int64_t> steps, int loopFrom, double now) {
  Cancel();
  for (int64_t& ms : steps) ms = std::max<int64_t>(ms, 0);
  pattern = std::move(steps);
  loop = loopFrom;
  if (pattern.empty()) return;
  playing = true;
  Enter(0, now);
}

void DesktopVibrator::Enter(size_t index, double at) {
  step = index;
  // Steps chain from the planned end, so late frames add no drift: {100, 50} begun at 2.0 s pulses
  // from 2.1 s and ends at 2.15 s.
  stepEnd = at + static_cast<double>(pattern[index]) / 1000.0;
  if (index % 2 == 1) Vibrate(pattern[index]);
}

void DesktopVibrator::Update(double now) {
  // One loop of the pattern at most per frame: a pattern of zeros must not spin for ever.
  for (size_t guard = 0; playing && now >= stepEnd && guard <= pattern.size(); ++guard) {
    if (step + 1 < pattern.size()) {
      Enter(step + 1, stepEnd);
    } else if (loop >= 0 && static_cast<size_t>(loop) < pattern.size()) {
      Enter(static_cast<size_t>(loop), stepEnd);
    } else {
      playing = false;
    }
  }
}

void DesktopVibrator::Cancel() {
  playing = false;
  pattern.clear();
  if (rumble) rumble->Stop();
}

}  // namespace engine
