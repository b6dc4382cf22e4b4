/*
 * Stores a clip's curves and events and works out which events a step in time passes. Edits to
 * either list measure the length again, and EventsCrossed uses that length as the loop period.
 * Curve edits also raise the version, because a bound pose holds pointers into the curve list,
 * which a push_back can move.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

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
  MeasureLength();
}

void AnimationClip::AddEvent(float time, std::string eventName) {
  time = std::max(time, 0.0f);
  // upper_bound lands after events of equal time, which keeps them in the order added.
  auto after = std::upper_bound(events_.begin(), events_.end(), time,
                                [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(after, {time, std::move(eventName)});
  MeasureLength();
}

void AnimationClip::MeasureLength() {
  length_ = events_.empty() ? 0.0f : events_.back().time;
  for (const Curve& c : curves_) {
    if (!c.curve.empty()) length_ = std::max(length_, c.curve.keys().back().time);
  }
}

void AnimationClip::EventsCrossed(float from, float to, WrapMode mode, std::vector<const AnimationEvent*>& out) const {
  if (events_.empty() || !(to > from)) return;
  const float l = length_;
  if (mode == WrapMode::Once || l <= 0) {
    // The step covers from <= time < to, so an event exactly at the length needs this extra case
    // to fire.
    const bool ends = to >= l;
    for (const AnimationEvent& e : events_) {
      if (e.time >= from && (e.time < to || (ends && e.time <= l))) out.push_back(&e);
    }
    return;
  }
  // Pass p plays the events at p * l + time; an event at the seam (time == l) closes pass p at
  // the instant pass p + 1 opens, and is passed before the next pass's events at 0.
  const long firstPass = std::max(0L, static_cast<long>(std::floor(from / l)) - 1);
  const long lastPass = std::min(static_cast<long>(std::floor(to / l)), firstPass + kMaxPassesPerStep);
  // Starting one pass early catches the seam: with l = 2 and a step from 4.0 to 4.1, pass 1 puts
  // an event at 2 on 4.0, ahead of pass 2's event at 0.
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& e : events_) {
      float at = static_cast<float>(pass) * l + e.time;
      if (at >= from && at < to) out.push_back(&e);
    }
  }
}

}  // namespace engine
