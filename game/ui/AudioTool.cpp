#include "game/ui/AudioTool.h"

#include "game/ui/SoundManager.h"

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
    sound->PlayEffect(clip, kToolLayer, loop);
  }
}

}  // namespace game
