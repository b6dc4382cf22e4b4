#include "game/ui/AudioTool.h"

#include "engine/audio/AudioSource.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr int kToolLayer = 2;

}  // namespace

void AudioTool::Awake() {
  if (playEvent == PlayEvent::Awake) PlayAudio();
}

void AudioTool::OnEnable() {
  if (playEvent == PlayEvent::Enable) PlayAudio();
}

void AudioTool::PlayAudio() {
  SoundManager* sound = SoundManager::instance();
  if (!sound) return;
  if (audioType == AudioType::Effect) {
    sound->PlayEffectOneShot(clip, kToolLayer, loop);
  } else {
    // The background music plays here rather than on the music layer; it must still follow the
    // player's music setting, not the sound one.
    if (engine::AudioSource* layer = sound->effPlyers[kToolLayer].get())
      layer->set_channel(engine::AudioChannel::Music);
    sound->PlayEffect(clip, kToolLayer, loop);
  }
}

}  // namespace game
