/*
 * Hooks one click sound to whichever of a button and a toggle sits on the same object, both ending
 * in OnClickedBtn.
 */
#include "game/ui/ButtonTool.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/services/SoundManager.h"

namespace game {

void ButtonTool::Start() {
  // The listeners hold a handle, not a bare pointer, so a click after this component is gone does
  // nothing.
  engine::Handle<ButtonTool> self(this);
  if (auto* button = GetComponent<engine::Button>()) {
    button->onClick.AddListener([self] {
      if (ButtonTool* tool = self.get()) tool->OnClickedBtn();
    });
  }
  if (auto* toggle = GetComponent<engine::Toggle>()) {
    toggle->onValueChanged.AddListener([self](bool on) {
      if (ButtonTool* tool = self.get()) tool->OnClickedToggle(on);
    });
  }
}

std::shared_ptr<const engine::AudioClip> ButtonTool::clip() {
  if (!loaded) {
    // Set before loading, so a missing clip is not looked up again on every click.
    loaded = true;
    _clip = engine::AudioClip::Load("audio/anniu");
  }
  return _clip;
}

void ButtonTool::OnClickedBtn() {
  if (auto sound = clip()) {
    if (SoundManager* manager = SoundManager::instance()) manager->PlayEffectOneShot(sound, 1, false);
  }
}

void ButtonTool::OnClickedToggle(bool on) {
  if (on) OnClickedBtn();
}

}  // namespace game
