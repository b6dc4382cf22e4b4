#pragma once
// The game's sounds, each rendered from notes and noise: the button click, the contact pop, the
// kill punch, the coin, the level-up, the wheel tick, the reward fanfare and the match music.

#include "content/sounds/SoundBuffer.h"

namespace content {

class SoundRecipes {
 public:
  static constexpr float kMusicTempo = 90;  // beats per minute
  static constexpr int kMusicBars = 12;     // of four beats; the loop is exactly this long

  static SoundBuffer Click();
  static SoundBuffer ContactPop();
  static SoundBuffer KillPunch();
  static SoundBuffer Coin();
  static SoundBuffer LevelUp();
  static SoundBuffer WheelTick();
  static SoundBuffer RewardFanfare();
  static SoundBuffer Footstep();
  static SoundBuffer MatchMusic();
};

}  // namespace content
