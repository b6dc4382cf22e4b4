#include "game/services/GameSettings.h"

#include "engine/audio/AudioDevice.h"
#include "engine/prefs/Prefs.h"
#include "game/services/Misc.h"

namespace game {

namespace {

using engine::Prefs;

// Anything but 0 reads as on, so a damaged value leaves the player hearing the game rather than not.
bool Read(std::string_view key, bool defaultValue) { return Prefs::GetInt(key, defaultValue ? 1 : 0) != 0; }

void Write(std::string_view key, bool on) { Prefs::SetInt(key, on ? 1 : 0); }

float Volume(bool on) { return on ? 1.0f : 0.0f; }

}  // namespace

bool GameSettings::Music() { return Read(key_setting_music, true); }
bool GameSettings::Sound() { return Read(key_setting_sound, true); }
bool GameSettings::Vibration() { return Read(key_setting_vibration, true); }
bool GameSettings::ColorBlind() { return Read(key_setting_colorblind, false); }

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
  bool changed = on != ColorBlind();
  Write(key_setting_colorblind, on);
  if (changed) eventColorBlindChanged.Invoke();
}

void GameSettings::Apply() {
  engine::AudioDevice::SetChannelVolume(engine::AudioChannel::Music, Volume(Music()));
  engine::AudioDevice::SetChannelVolume(engine::AudioChannel::Effects, Volume(Sound()));
  SDK::Misc::SetEnabled(Vibration());
  eventColorBlindChanged.Invoke();
}

}  // namespace game
