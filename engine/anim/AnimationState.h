#pragma once
// Playback of one clip: its time, speed and wrap mode, and whether it is running.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimationState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float time = 0;   // s since it started, unwrapped
  float speed = 1;  // multiplier of the game clock, >= 0
  WrapMode wrapMode = WrapMode::Loop;
  bool enabled = false;  // running

  float length() const { return clip ? clip->length() : 0; }
  // Completed cycles plus the fraction of the current one (a finished Once clip reads 1).
  float normalizedTime() const;
  // The clip time to show: wrapped for loops, held at the end for a finished Once clip.
  float sampleTime() const;
  // Moves on by dt of game clock; a Once clip that reaches its end stops (and keeps its last pose).
  // Appends the clip's events passed on the way to `passed`, in order (usually none).
  void Advance(float dt, std::vector<const AnimationEvent*>& passed);
  void Advance(float dt) {
    std::vector<const AnimationEvent*> ignored;
    Advance(dt, ignored);
  }
};

}  // namespace engine
