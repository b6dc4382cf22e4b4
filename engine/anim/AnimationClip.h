#pragma once
// A named animation: keyframe curves over the local position, rotation (Euler degrees) and scale
// of objects found by path below the animated object, with how it wraps at its end.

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
    length_ = 0;
    ++version_;
  }
  const std::vector<Curve>& curves() const { return curves_; }
  // s: the last key of any curve (0 for a clip without keys).
  float length() const { return length_; }
  // Bumped by every change, so players bound to the old curves bind again.
  uint64_t version() const { return version_; }

 private:
  std::vector<Curve> curves_;
  float length_ = 0;
  uint64_t version_ = 1;
};

}  // namespace engine
