#include "game/ui/AudioButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace game {

void AudioButton::Awake() {
  engine::Button::Awake();
  if (!audio) audio = GetComponent<engine::AudioSource>();
}

void AudioButton::OnPointerClick(engine::PointerEventData& e) {
  engine::Handle<AudioButton> self(this);
  engine::Button::OnPointerClick(e);
  // A click handler may have hidden or disabled the button; only a usable one sounds.
  if (self && IsInteractable() && gameObject().activeInHierarchy()) {
    if (engine::AudioSource* source = audio.get()) source->Play();
  }
}

}  // namespace game
