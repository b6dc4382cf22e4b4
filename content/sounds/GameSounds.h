#pragma once
// Registers the game's sounds under their resource paths; each is rendered the first time it is
// loaded and kept for the run.

#include <span>
#include <string_view>

#include "content/sounds/SoundBuffer.h"

namespace content {

struct GameSound {
  std::string_view path;
  SoundBuffer (*render)();
  bool loops;
};

class GameSounds {
 public:
  static constexpr std::string_view kMusic = "Sound/bgm/city";

  static std::span<const GameSound> All();
  // Safe to call again: the clips are registered once per run.
  static void Register();
};

}  // namespace content
