/*
 * Collects tweens with start times on one timeline, then wraps them in a single linear tween whose
 * apply works out the timeline time and drives each step from it. The wrapped tween has its own
 * copy of the steps, so later changes to the sequence do not reach it.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <memory>

namespace engine {

TweenSequence& TweenSequence::Append(Tween tween) { return Insert(end_, std::move(tween)); }

// Any insertion moves lastStart_, callbacks included, so this joins whichever step was added last.
TweenSequence& TweenSequence::Join(Tween tween) { return Insert(lastStart_, std::move(tween)); }

TweenSequence& TweenSequence::Insert(float at, Tween tween) {
  at = std::max(at, 0.0f);
  lastStart_ = at;
  // The end only grows: a 1 s step at 0.5 leaves a 3 s timeline at 3.
  end_ = std::max(end_, at + std::max(tween.duration, 0.0f));
  steps_.push_back({at, std::move(tween)});
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  // lastStart_ stays put, so a Join after a pause still starts with the tween before it.
  end_ += std::max(seconds, 0.0f);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  Tween call;
  call.onComplete = std::move(callback);
  return Insert(end_, std::move(call));
}

Tween TweenSequence::ToTween() const {
  struct Progress {
    std::vector<Step> steps;
    std::vector<char> started, done;
    float duration = 0;
    float last = -1;  // timeline time of the previous update, s
  };
  // Held by pointer because progress must last from one apply call to the next.
  auto p = std::make_shared<Progress>();
  p->steps = steps_;
  // Stable, so steps with equal starts run in the order they were added.
  std::stable_sort(p->steps.begin(), p->steps.end(), [](const Step& a, const Step& b) { return a.start < b.start; });
  p->started.assign(p->steps.size(), 0);
  p->done.assign(p->steps.size(), 0);
  p->duration = end_;

  Tween whole;
  whole.duration = end_;
  whole.ease = Ease::Linear;  // the timeline runs evenly; each step eases itself
  whole.apply = [p](float progress) {
    const float now = progress * p->duration;
    if (now < p->last) {
      // A new round of a looping sequence plays every step again.
      std::fill(p->started.begin(), p->started.end(), 0);
      std::fill(p->done.begin(), p->done.end(), 0);
    }
    p->last = now;
    for (size_t i = 0; i < p->steps.size(); ++i) {
      const Step& step = p->steps[i];
      if (p->done[i] || now < step.start) continue;
      const Tween& t = step.tween;
      if (t.target && !ObjectRegistry::Find(t.target)) {
        p->done[i] = 1;
        continue;
      }
      if (!p->started[i]) {
        p->started[i] = 1;
        if (t.onStart) t.onStart();
      }
      // A step starting at 2 and lasting 4 is at 0.25 when the time is 3. If a long frame jumps
      // past its end, the cap still gives it its final value.
      const float local = t.duration > 0 ? std::min((now - step.start) / t.duration, 1.0f) : 1.0f;
      if (t.apply) t.apply(Easing::Evaluate(t.ease, local));
      if (local >= 1) {
        p->done[i] = 1;
        if (t.onComplete) t.onComplete();
      }
    }
  };
  return whole;
}

}  // namespace engine
