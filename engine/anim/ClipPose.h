#pragma once
// One clip bound to one object tree: the curves resolved to the objects they move, so sampling a
// time only evaluates curves and writes transforms. Shared by the clip player and the animator.

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

class ClipPose {
 public:
  ClipPose() = default;
  // A copy is unbound: it belongs to another object tree and binds itself on first use.
  ClipPose(const ClipPose&) {}
  ClipPose& operator=(const ClipPose&) {
    Unbind();
    return *this;
  }

  // Applies `clip` at `time` (seconds, already wrapped) to the tree under `root`, binding first
  // when the clip or root changed. Curves whose path is missing are logged once and skipped.
  void Apply(const std::shared_ptr<AnimationClip>& clip, SceneObject& root, float time);
  void Unbind();

 private:
  // An object's pose before any clip moved it: components a clip does not animate keep these,
  // whichever clip played before.
  struct Rest {
    Handle<SceneObject> object;
    Vector3 position, euler, scale;
  };
  // A moved object: which groups the clip animates.
  struct Target {
    Handle<SceneObject> object;
    const AnimationCurve* curves[9] = {};
    bool position = false, rotation = false, scale = false;
    size_t rest = 0;
  };
  void Bind(const std::shared_ptr<AnimationClip>& clip, SceneObject& root);
  size_t RestOf(Transform& t);

  std::weak_ptr<AnimationClip> boundClip_;
  uint64_t boundVersion_ = 0;
  ObjectId boundRoot_;
  std::vector<Target> targets_;
  std::vector<Rest> rests_;
};

}  // namespace engine
