/*
 * Plays clips by name on a scene object, one at a time. Play makes a state current and enabled;
 * Update then advances it by the frame's delta time, hands the events it passed to the receivers
 * and poses the object tree. The current state is held as an index into the state list, so it
 * survives the list growing but has to be corrected when an entry is erased. Being current and
 * being enabled are separate: a stopped or finished clip stays current and the object keeps its
 * last pose.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Time.h"

namespace engine {

// Copied states keep their time and enabled flag, so a copy of a running player carries on from
// the same point. The pose starts unbound and resolves the new object's own tree on first use.
// Room for events is reserved again because a new vector starts without it.
Animation::Animation(const Animation& other)
    : Component(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      states_(other.states_),
      current_(other.current_) {
  passed_.reserve(kEventsKept);
}

AnimationState* Animation::Find(std::string_view name) {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
  return it == states_.end() ? nullptr : &*it;
}

const AnimationState* Animation::Find(std::string_view name) const { return const_cast<Animation*>(this)->Find(name); }

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string name) {
  if (!newClip) return;
  // Replacing a clip rewinds its state but keeps the state's speed and whether it is running.
  if (AnimationState* s = Find(name)) {
    s->clip = std::move(newClip);
    s->wrapMode = s->clip->wrapMode;
    s->time = 0;
    return;
  }
  AnimationState state;
  state.name = std::move(name);
  state.wrapMode = newClip->wrapMode;
  state.clip = std::move(newClip);
  states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
  if (it == states_.end()) return;
  int index = static_cast<int>(it - states_.begin());
  states_.erase(it);
  // Entries after the erased one move down by one: with current_ at 2, erasing entry 1 makes it 1.
  // Erasing the current entry itself leaves nothing current.
  if (current_ == index) {
    current_ = -1;
  } else if (current_ > index) {
    --current_;
  }
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s ? s->clip : nullptr;
}

bool Animation::Play() {
  if (!clip) return false;
  auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.clip == clip; });
  if (it == states_.end()) {
    AddClip(clip, clip->name);
    it = states_.end() - 1;
  }
  return Play(std::string(it->name));
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = Find(name);
  if (!target) return false;
  int index = static_cast<int>(target - states_.data());
  // Stop leaves current_ set, so the index alone does not show that the clip is running.
  bool running = current_ == index && target->enabled;
  for (AnimationState& s : states_) {
    if (&s != target) s.enabled = false;
  }
  current_ = index;
  if (!running) {
    target->time = 0;
    target->enabled = true;
  }
  Sample();
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : states_) {
    s.enabled = false;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = Find(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

AnimationState* Animation::GetState(std::string_view name) { return Find(name); }

void Animation::Sample() {
  // Enabled is not tested here, so after Stop this poses the current clip at time 0.
  if (current_ < 0 || current_ >= static_cast<int>(states_.size())) return;
  const AnimationState& s = states_[static_cast<size_t>(current_)];
  pose_.Apply(s.clip, gameObject(), s.sampleTime());
}

void Animation::OnEnable() {
  // Start calls this again after the first enable; the isPlaying test keeps that second call from
  // disturbing a clip already under way.
  if (playAutomatically && clip && !isPlaying()) Play();
}

// A player added to a live object gets its clip after it was enabled; it starts before its first frame.
void Animation::Start() { OnEnable(); }

void Animation::Update() {
  if (current_ < 0 || current_ >= static_cast<int>(states_.size())) return;
  AnimationState& s = states_[static_cast<size_t>(current_)];
  if (!s.enabled) return;
  s.Advance(Time::deltaTime(), passed_);
  // Events are behaviour, not looks: they fire with or without a window.
  if (!passed_.empty()) AnimationEventReceiver::Dispatch(gameObject(), passed_);
  // Without a window nobody sees the pose; the clip's time still runs, so playing and ending
  // behave the same, and the cost of posing thousands of limbs is saved.
  if (Application::isHeadless()) return;
  // A Once clip that just ended still shows its last frame.
  pose_.Apply(s.clip, gameObject(), s.sampleTime());
}

}  // namespace engine
