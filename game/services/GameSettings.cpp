/*
 * Keeps the player's settings in the preferences and passes them to the audio, vibration, screen
 * and frame-rate code. Getters read the store on each call, so no second copy can go stale.
 * Setters store a value and then put it into effect, while Apply does the latter for the whole
 * stored set.
 */
#include "game/services/GameSettings.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/services/Misc.h"

namespace game {

namespace {

using engine::Prefs;

// Anything but 0 reads as on, so a damaged value leaves the player hearing the game rather than not.
bool Read(std::string_view key, bool defaultValue) { return Prefs::GetInt(key, defaultValue ? 1 : 0) != 0; }

void Write(std::string_view key, bool on) { Prefs::SetInt(key, on ? 1 : 0); }

// Switching a channel off sets its volume to 0; nothing is stopped.
float Volume(bool on) { return on ? 1.0f : 0.0f; }

bool Offered(int fps) {
  return std::find(GameSettings::kFrameRateCaps.begin(), GameSettings::kFrameRateCaps.end(), fps) !=
         GameSettings::kFrameRateCaps.end();
}

}  // namespace

bool GameSettings::Music() { return Read(key_setting_music, true); }
bool GameSettings::Sound() { return Read(key_setting_sound, true); }
bool GameSettings::Vibration() { return Read(key_setting_vibration, true); }
bool GameSettings::ColorBlind() { return Read(key_setting_colorblind, false); }
// With no stored choice the current screen mode is the default, so Apply then keeps the mode as it
// is.
bool GameSettings::FullScreen() { return Read(key_setting_fullscreen, engine::Screen::fullScreen()); }

// A stored number outside the list reads as the first cap, but the store itself is left unchanged.
int GameSettings::FrameRateCap() {
  int fps = Prefs::GetInt(key_setting_frame_rate, kFrameRateCaps.front());
  return Offered(fps) ? fps : kFrameRateCaps.front();
}

void GameSettings::SetMusic(bool on) {
  Write(key_setting_music, on);
  engine::AudioDevice::SetChannelVolume(engine::AudioChannel::Music, Volume(on));
}

void GameSettings::SetSound(bool on) {
  Write(key_setting_sound, on);
  engine::AudioDevice::SetChannelVolume(engine::AudioChannel::Effects, Volume(on));
}

void GameSettings::SetVibration(bool on) {
  Write(key_setting_vibration, on);
  SDK::Misc::SetEnabled(on);
}

void GameSettings::SetColorBlind(bool on) {
  // Compared before the write, because ColorBlind reads the store and would afterwards always
  // equal the new value. Setting on twice therefore notifies listeners once at most.
  bool changed = on != ColorBlind();
  Write(key_setting_colorblind, on);
  if (changed) eventColorBlindChanged.Invoke();
}

void GameSettings::SetFullScreen(bool on) {
  Write(key_setting_fullscreen, on);
  engine::Screen::set_fullScreen(on);
}

void GameSettings::SetFrameRateCap(int fps) {
  if (!Offered(fps)) {
    engine::Log::Warning("data", "a frame-rate cap of " + std::to_string(fps) + " is not offered; kept " +
                                     std::to_string(FrameRateCap()));
    return;
  }
  Prefs::SetInt(key_setting_frame_rate, fps);
  engine::Application::set_targetFrameRate(fps);
}

int GameSettings::NextFrameRateCap(int fps) {
  auto at = std::find(kFrameRateCaps.begin(), kFrameRateCaps.end(), fps);
  // The end test must come first, since at + 1 is not valid for an unlisted value. Both an
  // unlisted value and the last cap lead back to the first.
  return at == kFrameRateCaps.end() || at + 1 == kFrameRateCaps.end() ? kFrameRateCaps.front() : *(at + 1);
}

void GameSettings::Apply() {
  engine::AudioDevice::SetChannelVolume(engine::AudioChannel::Music, Volume(Music()));
  engine::AudioDevice::SetChannelVolume(engine::AudioChannel::Effects, Volume(Sound()));
  SDK::Misc::SetEnabled(Vibration());
  // Sent without a comparison, unlike in SetColorBlind, so that listeners pick up the stored value
  // even when it has not changed.
  eventColorBlindChanged.Invoke();
  engine::Screen::set_fullScreen(FullScreen());
  // This only warns. FrameRateCap makes the substitution, and the warning returns on each Apply
  // until an offered cap is stored.
  if (int stored = Prefs::GetInt(key_setting_frame_rate, kFrameRateCaps.front()); !Offered(stored)) {
    engine::Log::Warning("data", "the stored frame-rate cap " + std::to_string(stored) + " is not offered; using " +
                                     std::to_string(FrameRateCap()));
  }
  engine::Application::set_targetFrameRate(FrameRateCap());
}

}  // namespace game
