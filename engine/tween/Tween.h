#pragma once
// One tween as a value: how long, which curve, which clock, what it changes and what runs when it
// ends. Made by the factories below, adjusted by the setters, started by TweenManager::Play.

#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Easing.h"

namespace engine {

class Transform;

struct Tween {
  float duration = 0;  // s, >= 0; 0 jumps to the end in its first step
  float delay = 0;     // s before it starts
  Ease ease = Ease::OutQuad;
  bool unscaledTime = false;  // on the unscaled clock: runs on while the game clock is stopped
  int loops = 1;              // rounds to play; -1 forever
  bool yoyo = false;          // every other round runs backwards
  // The object the tween animates. Once it is destroyed the tween stops without touching
  // anything or calling back; none means it never stops that way.
  ObjectId target;
  std::function<void()> onStart;           // when the delay is over; a move reads its start here
  std::function<void(float eased)> apply;  // eased progress: 0 at the start, 1 at the end
  std::function<void()> onComplete;        // once, when the last round ends

  Tween& SetEase(Ease value) {
    ease = value;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay = seconds;
    return *this;
  }
  Tween& SetUnscaled(bool value = true) {
    unscaledTime = value;
    return *this;
  }
  Tween& SetLoops(int count, bool backAndForth = false) {
    loops = count;
    yoyo = backAndForth;
    return *this;
  }
  Tween& SetTarget(ObjectId object) {
    target = object;
    return *this;
  }
  Tween& OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
  }

  static Tween Value(float from, float to, float duration, std::function<void(float)> set);
  static Tween Colour(Color from, Color to, float duration, std::function<void(Color)> set);
  // From where the transform is when the tween starts; targets the transform's object.
  static Tween Move(Transform& transform, Vector3 to, float duration);
  static Tween MoveLocal(Transform& transform, Vector3 to, float duration);
  static Tween Scale(Transform& transform, Vector3 to, float duration);
  static Tween Rotate(Transform& transform, Quaternion to, float duration);
};

}  // namespace engine
