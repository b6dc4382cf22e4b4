#pragma once
// The clip player: clips by name, one playing at a time, switched at once without blending,
// advanced on the game clock and applied to the object and its descendants every frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipPose.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
  THRONG_COMPONENT(Animation)
 public:
  Animation() { passed_.reserve(kEventsKept); }
  Animation(const Animation& other);

  // The default clip: what Play() plays and playAutomatically starts.
  std::shared_ptr<AnimationClip> clip;
  bool playAutomatically = true;

  // Adds (or replaces) the clip under `name`; a clip set as `clip` joins under its own name on Play.
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
  void RemoveClip(std::string_view name);
  // nullptr when there is no clip of that name.
  std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // Plays `clip`; false when there is none.
  bool Play();
  // Stops every other clip and plays this one from its start, or lets it run on when it is
  // already playing; false (nothing changes) when there is no clip of that name.
  bool Play(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // nullptr when there is no clip of that name.
  AnimationState* GetState(std::string_view name);

  // Applies the playing clip's pose now, without advancing time.
  void Sample();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  AnimationState* Find(std::string_view name);
  const AnimationState* Find(std::string_view name) const;

  std::vector<AnimationState> states_;
  int current_ = -1;
  ClipPose pose_;
  // This frame's events; kept to spare an allocation a frame, with room made when the player is
  // made, so its first event mid-match allocates nothing either.
  static constexpr size_t kEventsKept = 4;
  std::vector<const AnimationEvent*> passed_;
};

}  // namespace engine
