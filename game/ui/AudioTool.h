#pragma once
// Plays a clip through the sound manager's layer 2 when its object is created or each time it is
// enabled: as a one-shot for effects, as the layer's own clip (replacing what it played) for music,
// which puts the layer on the music channel.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

namespace game {

enum class PlayEvent { Awake = 0, Enable = 1, Non = 2 };
enum class AudioType { Music = 0, Effect = 1 };

class AudioTool : public engine::Component {
  THRONG_COMPONENT(AudioTool)
 public:
  std::shared_ptr<const engine::AudioClip> clip;
  PlayEvent playEvent = PlayEvent::Awake;
  AudioType audioType = AudioType::Effect;
  bool loop = false;

  void PlayAudio();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
