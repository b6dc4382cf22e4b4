#pragma once
// A named animation: keyframe curves over the local position, rotation (Euler degrees) and scale
// of objects found by path below the animated object, named events at points of its time, and
// how it wraps at its end.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace engine {

enum class WrapMode { Once, Loop };

enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalEulerX,
  LocalEulerY,
  LocalEulerZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
};

// A name the clip fires at a point of its time ("footstep" as a foot lands).
struct AnimationEvent {
  float time = 0;  // s from the clip's start, 0..length (length: at the end, or the loop's seam)
  std::string name;
};

class AnimationClip {
 public:
  struct Curve {
    std::string path;  // "" is the animated object itself, "Bip001/arm_l" a descendant
    AnimatedProperty property;
    AnimationCurve curve;
  };

  explicit AnimationClip(std::string name = {}, WrapMode wrapMode = WrapMode::Loop);

  std::string name;
  WrapMode wrapMode;

  // Replaces the curve of that path and property, if any.
  void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  void ClearCurves() {
    curves_.clear();
    ++version_;
    MeasureLength();
  }
  const std::vector<Curve>& curves() const { return curves_; }
  // Events are kept in time order; several may share a time (they fire in the order added).
  void AddEvent(float time, std::string name);
  const std::vector<AnimationEvent>& events() const { return events_; }
  // s: the last key of any curve or the latest event (0 for a clip with neither).
  float length() const { return length_; }

  // A play head cannot run a looping clip round more often than this in one step: a stall of
  // seconds on a short clip fires each event this many times at most, not once per lost loop.
  static constexpr int kMaxPassesPerStep = 64;
  // Appends the events the play head passes moving from `from` to `to` (s since playing began,
  // unwrapped, from <= to), in the order they are passed. An instant belongs to the step that
  // starts at or before it and ends after it, so steps that follow each other fire each event
  // once per pass however they cut the time: an event at a loop's seam fires once per pass, as
  // does one a long step skips over. A clip played once also fires the events at its end as the
  // play head reaches it.
  void EventsCrossed(float from, float to, WrapMode mode, std::vector<const AnimationEvent*>& out) const;
  // Bumped by every change, so players bound to the old curves bind again.
  uint64_t version() const { return version_; }

 private:
  void MeasureLength();

  std::vector<Curve> curves_;
  std::vector<AnimationEvent> events_;
  float length_ = 0;
  uint64_t version_ = 1;
};

}  // namespace engine
