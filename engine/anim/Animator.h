#pragma once
// Named states, each playing one clip; Play switches state at once (no blending). A state whose
// clip plays once counts as finished at its end, and playing it again starts it over.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipPose.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  THRONG_COMPONENT(Animator)
 public:
  Animator() = default;
  Animator(const Animator& other);

  std::string defaultState;  // entered each time the animator is enabled; "" for none
  float speed = 1;           // multiplier of the game clock for every state, >= 0

  // Adds (or replaces) a state; the clip's wrap mode decides whether it loops.
  void AddState(std::string name, std::shared_ptr<AnimationClip> clip);
  bool HasState(std::string_view name) const;

  // Switches to the state from its start; a running current state runs on. An unknown state
  // is logged and changes nothing.
  void Play(std::string_view state);
  // Switches to the state at a point of its cycle (0 start, 1 end), even when it is current.
  void Play(std::string_view state, float normalizedTime);

  // "" before any state was entered.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const;
  // The current state is running (a finished Once state is not).
  bool isPlaying() const;
  float normalizedTime() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  AnimationState* Find(std::string_view name);
  void Enter(AnimationState& state, float normalizedTime);

  std::vector<AnimationState> states_;
  int current_ = -1;
  ClipPose pose_;
  std::vector<const AnimationEvent*> passed_;  // this frame's events; kept to spare an allocation a frame
};

}  // namespace engine
