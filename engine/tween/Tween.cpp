/*
 * Builds tweens as closures over their end points, which turn an eased progress into a value and
 * pass it to a setter. The transform factories share one template and differ only in the property
 * read, the property written and the way of mixing. The manager calls onStart after the delay and
 * apply on each step after that, so a transform's start value is taken when its motion really
 * begins.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// A tween of one transform property whose start is read when the tween starts. The transform
// is reached through its object's id, so a destroyed object is never touched.
template <class T, class Get, class Set, class Mix>
Tween TransformTween(Transform& transform, T to, float duration, Get get, Set set, Mix mix) {
  Tween tween;
  tween.duration = duration;
  tween.target = transform.gameObject().id();
  // Shared because onStart writes the start and apply reads it from a separate closure. Reading it
  // here too gives apply a sensible start if onStart never runs.
  auto from = std::make_shared<T>(get(transform));
  const ObjectId id = tween.target;
  // Looks the object up on each call instead of keeping a pointer, and gives null once it is gone.
  auto find = [id]() -> Transform* {
    auto* object = static_cast<SceneObject*>(ObjectRegistry::Find(id));
    return object ? &object->transform() : nullptr;
  };
  tween.onStart = [find, from, get] {
    if (Transform* t = find()) *from = get(*t);
  };
  tween.apply = [find, from, to, set, mix](float e) {
    if (Transform* t = find()) set(*t, mix(*from, to, e));
  };
  return tween;
}

}  // namespace

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> set) {
  Tween tween;
  tween.duration = duration;
  // Not clamped: from 10 to 20, an overshooting progress of 1.1 sets 21.
  tween.apply = [from, to, set = std::move(set)](float e) { set(from + (to - from) * e); };
  return tween;
}

Tween Tween::Colour(Color from, Color to, float duration, std::function<void(Color)> set) {
  Tween tween;
  tween.duration = duration;
  // Channels stay within 0..1 even where a curve overshoots.
  tween.apply = [from, to, set = std::move(set)](float e) { set(Color::Lerp(from, to, e)); };
  return tween;
}

Tween Tween::Move(Transform& transform, Vector3 to, float duration) {
  // The unclamped mix lets back and elastic curves carry the position past its target before
  // settling.
  return TransformTween(
      transform, to, duration, [](Transform& t) { return t.position(); },
      [](Transform& t, Vector3 v) { t.set_position(v); }, Vector3::LerpUnclamped);
}

Tween Tween::MoveLocal(Transform& transform, Vector3 to, float duration) {
  return TransformTween(
      transform, to, duration, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, Vector3 v) { t.set_localPosition(v); }, Vector3::LerpUnclamped);
}

Tween Tween::Scale(Transform& transform, Vector3 to, float duration) {
  return TransformTween(
      transform, to, duration, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.set_localScale(v); }, Vector3::LerpUnclamped);
}

Tween Tween::Rotate(Transform& transform, Quaternion to, float duration) {
  return TransformTween(
      transform, to, duration, [](Transform& t) { return t.rotation(); },
      [](Transform& t, Quaternion q) { t.set_rotation(q); }, Quaternion::SlerpUnclamped);
}

}  // namespace engine
