#pragma once
// Tweens laid out on one timeline: appended one after another, joined to run beside the last
// one, inserted at a time, with pauses and callbacks in between; played as a single tween.

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenSequence {
 public:
  TweenSequence& Append(Tween tween);
  // Starts with the tween appended last.
  TweenSequence& Join(Tween tween);
  TweenSequence& Insert(float at, Tween tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> callback);

  float duration() const { return end_; }
  // Each step runs in timeline order; a step whose object is gone is skipped and the others go
  // on. Steps' own delays and loops are not used here.
  Tween ToTween() const;

 private:
  struct Step {
    float start = 0;
    Tween tween;  // a callback is a step of no duration with only onComplete
  };
  std::vector<Step> steps_;
  float end_ = 0;
  float lastStart_ = 0;
};

}  // namespace engine
