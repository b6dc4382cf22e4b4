/*
 * Moves a clip's unwrapped time forward and turns it into a cycle count or a time to sample.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

float AnimationState::normalizedTime() const {
  float l = length();
  if (l <= 0) return enabled ? 0.0f : 1.0f;
  return wrapMode == WrapMode::Once ? std::min(time / l, 1.0f) : time / l;
}

float AnimationState::sampleTime() const {
  float l = length();
  if (l <= 0) return 0;
  return wrapMode == WrapMode::Loop ? Mathf::Repeat(time, l) : std::min(time, l);
}

void AnimationState::Advance(float dt, std::vector<const AnimationEvent*>& passed) {
  if (!enabled) return;
  const float from = time;
  time += dt * std::max(speed, 0.0f);
  // Clamping before the event search makes the step end exactly at the length, so events at the
  // end fire: 1.9 s plus 0.5 s on a 2 s clip gives 2.
  if (wrapMode == WrapMode::Once && time >= length()) {
    time = length();
    enabled = false;
  }
  if (clip) clip->EventsCrossed(from, time, wrapMode, passed);
}

}  // namespace engine
