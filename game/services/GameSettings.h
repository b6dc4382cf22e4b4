#pragma once
// The player's own options (music, sound, vibration, colour-blind markers): kept in the player record
// under keys of their own and applied to the audio channels and the vibration service the moment they change.

#include <string_view>

#include "game/data/SimpleEvent.h"

namespace game {

class GameSettings {
 public:
  // Stored as ints, 1 on and 0 off; a missing key reads as the default.
  static constexpr std::string_view key_setting_music = "key_setting_music";
  static constexpr std::string_view key_setting_sound = "key_setting_sound";
  static constexpr std::string_view key_setting_vibration = "key_setting_vibration";
  static constexpr std::string_view key_setting_colorblind = "key_setting_colorblind";

  // Raised after the colour-blind mode changes, so the markers in the world follow at once.
  static inline SimpleEvent eventColorBlindChanged;

  static bool Music();
  static bool Sound();
  static bool Vibration();
  static bool ColorBlind();

  static void SetMusic(bool on);
  static void SetSound(bool on);
  static void SetVibration(bool on);
  static void SetColorBlind(bool on);

  // Pushes the stored options to the audio channels and the vibration service; at start-up and
  // after the record has been wiped.
  static void Apply();
};

}  // namespace game
