/*
 * Writes a clip's values at a given time into the transforms of an object tree. Apply binds first
 * when the clip, its version or the root differs from last time; binding groups the curves by the
 * object they move. Rest poses outlive a change of clip on the same root, so what a new clip
 * leaves alone returns to its value before animation, not to where the last clip left it.
 */
#include "engine/anim/ClipPose.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void ClipPose::Unbind() {
  boundClip_.reset();
  boundRoot_ = {};
  targets_.clear();
  rests_.clear();
}

size_t ClipPose::RestOf(Transform& t) {
  Handle<SceneObject> object(t.gameObject());
  for (size_t i = 0; i < rests_.size(); ++i) {
    if (rests_[i].object == object) return i;
  }
  rests_.push_back({object, t.localPosition(), t.localEulerAngles(), t.localScale()});
  return rests_.size() - 1;
}

void ClipPose::Bind(const std::shared_ptr<AnimationClip>& clip, SceneObject& root) {
  // Rests belong to one tree, so a new root drops them. For the same root they must stay, since
  // the transforms may by now hold animated values.
  if (boundRoot_ != root.id()) rests_.clear();
  targets_.clear();
  boundClip_ = clip;
  boundVersion_ = clip->version();
  boundRoot_ = root.id();
  for (const AnimationClip::Curve& c : clip->curves()) {
    Transform* t = c.path.empty() ? &root.transform() : root.transform().Find(c.path);
    if (!t) {
      Log::Warning("anim", "clip '" + clip->name + "' on '" + root.name() + "': no object at '" + c.path +
                               "'; its curve is skipped");
      continue;
    }
    Handle<SceneObject> object(t->gameObject());
    auto it = std::find_if(targets_.begin(), targets_.end(), [&](const Target& x) { return x.object == object; });
    if (it == targets_.end()) {
      Target target;
      target.object = object;
      target.rest = RestOf(*t);
      targets_.push_back(target);
      it = targets_.end() - 1;
    }
    // Slots follow the order of AnimatedProperty: 0 to 2 position, 3 to 5 rotation, 6 to 8 scale,
    // so LocalEulerY is slot 4. Reordering the enum would break this and Apply.
    int slot = static_cast<int>(c.property);
    it->curves[slot] = &c.curve;
    if (slot < 3) {
      it->position = true;
    } else if (slot < 6) {
      it->rotation = true;
    } else {
      it->scale = true;
    }
  }
}

void ClipPose::Apply(const std::shared_ptr<AnimationClip>& clip, SceneObject& root, float time) {
  if (!clip) return;
  // The curve pointers in targets_ hold good just while this clip is alive and its version
  // unchanged.
  if (boundClip_.lock() != clip || boundVersion_ != clip->version() || boundRoot_ != root.id()) Bind(clip, root);
  for (const Target& target : targets_) {
    SceneObject* object = target.object.get();
    // The object was destroyed after binding.
    if (!object) continue;
    auto value = [&](int slot, float rest) { return target.curves[slot] ? target.curves[slot]->Evaluate(time) : rest; };
    Transform& t = object->transform();
    const Rest& rest = rests_[target.rest];
    if (target.position) {
      const Vector3& r = rest.position;
      // The whole vector is written, so an axis without a curve takes its rest value.
      t.set_localPosition({value(0, r.x), value(1, r.y), value(2, r.z)});
    }
    if (target.rotation) {
      const Vector3& r = rest.euler;
      t.set_localEulerAngles({value(3, r.x), value(4, r.y), value(5, r.z)});
    }
    if (target.scale) {
      const Vector3& r = rest.scale;
      t.set_localScale({value(6, r.x), value(7, r.y), value(8, r.z)});
    }
  }
}

}  // namespace engine
