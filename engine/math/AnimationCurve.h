#pragma once
// Keyframe curves: cubic Hermite between neighbouring keys, held at the first and last key.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are kept sorted by time whatever order they are given in.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1), the usual authored default.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  // 0 for an empty curve, the key's value for a single key.
  float Evaluate(float t) const;
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
