#pragma once
// The player's own options (music, sound, vibration, colour-blind markers, window mode, frame-rate
// cap): kept in the player record under keys of their own and applied to the audio channels, the
// vibration service and the display the moment they change.

#include <array>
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
  // 1 full screen, 0 a window; missing, the window stays as it opened.
  static constexpr std::string_view key_setting_fullscreen = "key_setting_fullscreen";
  // Frames per second the game is paced to, one of kFrameRateCaps; missing or another value, the first.
  static constexpr std::string_view key_setting_frame_rate = "key_setting_frame_rate";
  // The caps offered, in the order the settings step through them; 0 is no cap (the display's
  // refresh still paces a window that waits for it).
  static constexpr std::array<int, 4> kFrameRateCaps{30, 60, 120, 0};

  // Raised after the colour-blind mode changes, so the markers in the world follow at once.
  static inline SimpleEvent eventColorBlindChanged;

  static bool Music();
  static bool Sound();
  static bool Vibration();
  static bool ColorBlind();
  static bool FullScreen();
  static int FrameRateCap();

  static void SetMusic(bool on);
  static void SetSound(bool on);
  static void SetVibration(bool on);
  static void SetColorBlind(bool on);
  static void SetFullScreen(bool on);
  // A value that is not one of kFrameRateCaps is refused (logged, nothing stored).
  static void SetFrameRateCap(int fps);
  // The cap after the given one in kFrameRateCaps, round to the first.
  static int NextFrameRateCap(int fps);

  // Pushes the stored options to the audio channels, the vibration service and the display; at
  // start-up and after the record has been wiped.
  static void Apply();
};

}  // namespace game
