/*
 * Runs one of several named states on an object. Both Play overloads go through Enter, which
 * disables all states, makes one current, sets its time and poses the object at once. Update then
 * advances the current state until it finishes or another is entered. States are added or replaced
 * but not removed, so current_ stays a valid index once it has been set.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

// current_ is not copied, so a copy begins with no state entered and with all states disabled; it
// enters its own default state when enabled.
Animator::Animator(const Animator& other)
    : Component(other), defaultState(other.defaultState), speed(other.speed), states_(other.states_) {
  for (AnimationState& s : states_) s.enabled = false;
}

AnimationState* Animator::Find(std::string_view name) {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
  return it == states_.end() ? nullptr : &*it;
}

void Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip) {
  if (!clip) {
    Log::Warning("anim", "animator on '" + gameObject().name() + "': state '" + name + "' has no clip; not added");
    return;
  }
  AnimationState* s = Find(name);
  if (!s) {
    states_.emplace_back();
    s = &states_.back();
    s->name = std::move(name);
  }
  // The wrap mode has to be read before the clip is moved from on the next line.
  s->wrapMode = clip->wrapMode;
  s->clip = std::move(clip);
}

bool Animator::HasState(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
}

void Animator::Play(std::string_view name) {
  AnimationState* s = Find(name);
  if (!s) {
    Log::Warning("anim", "animator on '" + gameObject().name() + "': no state '" + std::string(name) + "'");
    return;
  }
  // A Once state that has finished is still current but no longer enabled, so it gets past this
  // test and starts over.
  if (current_ == static_cast<int>(s - states_.data()) && s->enabled) return;
  Enter(*s, 0);
}

void Animator::Play(std::string_view name, float normalizedTime) {
  AnimationState* s = Find(name);
  if (!s) {
    Log::Warning("anim", "animator on '" + gameObject().name() + "': no state '" + std::string(name) + "'");
    return;
  }
  Enter(*s, normalizedTime);
}

void Animator::Enter(AnimationState& state, float normalizedTime) {
  for (AnimationState& s : states_) s.enabled = false;
  current_ = static_cast<int>(&state - states_.data());
  state.enabled = true;
  // A point of 0.25 in a 2 s clip gives 0.5 s; values outside 0 to 1 are clamped.
  state.time = Mathf::Clamp01(normalizedTime) * state.length();
  // A Once state entered at its end is finished at once, but still shows its last pose.
  if (state.wrapMode == WrapMode::Once && state.length() > 0 && state.time >= state.length()) state.enabled = false;
  pose_.Apply(state.clip, gameObject(), state.sampleTime());
}

const std::string& Animator::currentStateName() const {
  // Gives the returned reference something to refer to when no state is current. Otherwise it
  // refers into states_ and can dangle once AddState grows the list.
  static const std::string none;
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

bool Animator::IsInState(std::string_view name) const { return current_ >= 0 && currentStateName() == name; }

bool Animator::isPlaying() const { return current_ >= 0 && states_[static_cast<size_t>(current_)].enabled; }

float Animator::normalizedTime() const {
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].normalizedTime() : 0.0f;
}

void Animator::OnEnable() {
  // The two-argument Play restarts the state even if it was still running when the animator was
  // disabled.
  if (!defaultState.empty() && HasState(defaultState)) Play(defaultState, 0);
}

void Animator::Update() {
  if (current_ < 0) return;
  AnimationState& s = states_[static_cast<size_t>(current_)];
  if (!s.enabled) return;
  s.Advance(Time::deltaTime() * std::max(speed, 0.0f), passed_);
  // Posing comes before the events go out because a receiver may add states, moving the one s
  // refers to, or enter another state whose pose must not be overwritten.
  pose_.Apply(s.clip, gameObject(), s.sampleTime());
  if (!passed_.empty()) AnimationEventReceiver::Dispatch(gameObject(), passed_);
}

}  // namespace engine
