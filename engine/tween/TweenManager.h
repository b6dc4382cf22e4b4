#pragma once
// Runs the tweens: stepped once per frame (before the components' Update) on the game clock or,
// for tweens that ask, on the unscaled clock. Callbacks may start and kill tweens, these included.

#include <cstddef>
#include <cstdint>

#include "engine/tween/Tween.h"

namespace engine {

// Names a playing tween; it reads as inactive once the tween has ended or was killed.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}
  bool IsActive() const;
  // Stops the tween where it is; with `complete` it first jumps to its end and calls back.
  void Kill(bool complete = false) const;
  uint64_t id() const { return id_; }

 private:
  uint64_t id_ = 0;
};

class TweenManager {
 public:
  static TweenHandle Play(Tween tween);
  // Advances every tween started before this call; the runtime calls it each frame.
  static void Step(float gameDeltaTime, float unscaledDeltaTime);
  // Stops every tween of that object, as its destruction would.
  static void KillTarget(ObjectId target);
  // Drops every tween without calling back (tests, and a world being torn down).
  static void Clear();
  static size_t activeCount();
};

}  // namespace engine
