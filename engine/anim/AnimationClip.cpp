#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string clipName, WrapMode wrap) : name(std::move(clipName)), wrapMode(wrap) {}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  auto same = [&](const Curve& c) { return c.path == path && c.property == property; };
  auto it = std::find_if(curves_.begin(), curves_.end(), same);
  if (it != curves_.end()) {
    it->curve = std::move(curve);
  } else {
    curves_.push_back({std::move(path), property, std::move(curve)});
  }
  ++version_;
  length_ = 0;
  for (const Curve& c : curves_) {
    if (!c.curve.empty()) length_ = std::max(length_, c.curve.keys().back().time);
  }
}

}  // namespace engine
