/*
 * Copies the stored options into the widgets when the pop-up opens and writes each change straight
 * to GameSettings, so the panel keeps no values of its own. The frame-rate and language buttons
 * store the next value first, then draw what the settings report back. A reset hands ResetProgress
 * to the confirmation panel as a callback; it wipes the prefs, puts the language back and starts
 * again from the home screen.
 */
#include "game/ui/SettingsPanel.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Translation.h"
#include "game/app/MsgCenter.h"
#include "game/services/GameSettings.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/UIPanelManager.h"

namespace game {

namespace {

// Sets the toggle without raising its change event, so showing a stored option does not run the
// matching handler and store it again. A missing toggle is skipped.
void Show(engine::Handle<engine::Toggle>& toggle, bool on) {
  if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

void ShowLanguage(engine::Handle<engine::Text>& text) {
  if (engine::Text* t = text.get()) t->set_text(LanguageSetting::Current().name);
}

}  // namespace

void SettingsPanel::OnOpenPanel(const ArgList& args) {
  BasePanel::OnOpenPanel(args);
  Show(toggle_music, GameSettings::Music());
  Show(toggle_sound, GameSettings::Sound());
  Show(toggle_vibration, GameSettings::Vibration());
  Show(toggle_colorblind, GameSettings::ColorBlind());
  Show(toggle_fullscreen, GameSettings::FullScreen());
  if (engine::Text* t = text_frame_rate.get()) t->set_text(FrameRateText(GameSettings::FrameRateCap()));
  ShowLanguage(text_language);
}

void SettingsPanel::OnMusicChanged(bool on) { GameSettings::SetMusic(on); }
void SettingsPanel::OnSoundChanged(bool on) { GameSettings::SetSound(on); }
void SettingsPanel::OnVibrationChanged(bool on) { GameSettings::SetVibration(on); }
void SettingsPanel::OnColorBlindChanged(bool on) { GameSettings::SetColorBlind(on); }
void SettingsPanel::OnFullScreenChanged(bool on) { GameSettings::SetFullScreen(on); }

void SettingsPanel::OnClickedFrameRate() {
  GameSettings::SetFrameRateCap(GameSettings::NextFrameRateCap(GameSettings::FrameRateCap()));
  // The cap is read back after the store, so the button shows what GameSettings holds.
  if (engine::Text* t = text_frame_rate.get()) t->set_text(FrameRateText(GameSettings::FrameRateCap()));
}

std::string SettingsPanel::FrameRateText(int fps) {
  // A cap of 30 reads "30 FPS"; 0 and negative values mean no limit.
  return fps > 0 ? engine::Tr("{0} FPS", {std::to_string(fps)}) : engine::Tr("NO CAP");
}

void SettingsPanel::OnClickedLanguage() {
  LanguageSetting::Set(LanguageSetting::Next().code);
  // ShowLanguage reads the current language, so it has to follow Set.
  ShowLanguage(text_language);
}

void SettingsPanel::OnClickedCredits() {
  if (UIPanelManager* panels = UIPanelManager::Instance()) panels->OpenPanel(PanelName::CreditsPanel, {});
}

void SettingsPanel::OnClickedReset() {
  UIPanelManager* panels = UIPanelManager::Instance();
  if (!panels) return;
  // The callback is a static function and carries no pointer to this panel, so confirming does not
  // depend on the panel still being there.
  panels->OpenPanel(PanelName::ConfirmPanel,
                    {engine::Tr("Reset all progress?\nGold, skins, level and records will be lost."),
                     std::function<void()>(&SettingsPanel::ResetProgress)});
}

void SettingsPanel::OnClickedClose() { ClosePanel(); }

void SettingsPanel::ResetProgress() {
  // The language is how the player reads the game, not progress: it outlives the wipe.
  std::string language = engine::Prefs::GetString(LanguageSetting::key_setting_language);
  if (!engine::Prefs::DeleteAll()) {
    // Nothing was wiped, so nothing restarts: the player keeps what they have.
    engine::Log::Error("data", "the player record could not be reset");
    return;
  }
  engine::Log::Info("data", "the player record was reset");
  // An empty string from the read above means there is no choice to keep, so nothing is written
  // back.
  if (!language.empty()) engine::Prefs::SetString(LanguageSetting::key_setting_language, language);
  GameSettings::Apply();
  if (UIPanelManager* panels = UIPanelManager::Instance()) {
    panels->TryClosePanel(PanelName::SettingsPanel, {});
    // The roster is rebuilt from the fresh record (default skin), then the home screen reads it.
    MsgCenter::Instance().SendMsg(MsgType::GameRestart);
    panels->OpenPanel(PanelName::HomePanel, {});
  }
}

}  // namespace game
