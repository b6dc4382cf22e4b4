#pragma once
// The settings pop-up from the home screen: music, sound, vibration, colour-blind and full-screen
// toggles and a frame-rate cap that act at once and are remembered, the language, the credits, and a
// progress reset behind a confirmation.

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/BasePanel.h"

namespace game {

class SettingsPanel : public BasePanel {
  THRONG_COMPONENT(SettingsPanel)
 public:
  // From the template.
  engine::Handle<engine::Toggle> toggle_music;
  engine::Handle<engine::Toggle> toggle_sound;
  engine::Handle<engine::Toggle> toggle_vibration;
  engine::Handle<engine::Toggle> toggle_colorblind;
  engine::Handle<engine::Toggle> toggle_fullscreen;
  engine::Handle<engine::Text> text_frame_rate;
  engine::Handle<engine::Text> text_language;  // the language shown, by its own name

  void OnOpenPanel(const ArgList& args) override;

  void OnMusicChanged(bool on);
  void OnSoundChanged(bool on);
  void OnVibrationChanged(bool on);
  void OnColorBlindChanged(bool on);
  void OnFullScreenChanged(bool on);
  // Steps to the next cap offered, round to the first.
  void OnClickedFrameRate();
  // Moves to the next language; every text, this panel's too, is shown in it at once.
  void OnClickedLanguage();
  void OnClickedCredits();
  // Asks first; only the confirmation wipes anything.
  void OnClickedReset();
  void OnClickedClose();

  // Wipes the player record, re-applies the default options and starts again from the home screen.
  static void ResetProgress();
  // What the frame-rate button reads for a cap ("60 FPS", "NO CAP").
  static std::string FrameRateText(int fps);
};

}  // namespace game
