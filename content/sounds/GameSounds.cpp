/*
 * Ties resource paths to recipe functions in one constant table and registers a loader for each
 * path. Register renders nothing itself; a recipe runs, and its buffer becomes a clip, when the
 * loader is called.
 */
#include "content/sounds/GameSounds.h"

#include <mutex>
#include <string>

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioClip.h"

namespace content {

namespace {

// The paths the game plays by, and "Sound/sfx/{name}" for the rest (SoundManager.PlaySound).
constexpr GameSound kSounds[] = {
    {"audio/anniu", SoundRecipes::Click, false},
    {"Sounds/contagion", SoundRecipes::ContactPop, false},
    {"Sounds/kill", SoundRecipes::KillPunch, false},
    {"Sound/sfx/coin", SoundRecipes::Coin, false},
    {"Sound/sfx/levelup", SoundRecipes::LevelUp, false},
    {"Sound/sfx/wheel", SoundRecipes::WheelTick, false},
    {"Sound/sfx/reward", SoundRecipes::RewardFanfare, false},
    {"Sound/sfx/footstep", SoundRecipes::Footstep, false},
    {GameSounds::kMusic, SoundRecipes::MatchMusic, true},
};

}  // namespace

std::span<const GameSound> GameSounds::All() { return kSounds; }

void GameSounds::Register() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const GameSound& sound : kSounds) {
      // The loader outlives this loop, so it captures a copy of the entry. The path view inside
      // stays valid because it refers to constant text.
      engine::AudioClip::Register(std::string(sound.path),
                                  [sound] { return sound.render().ToClip(std::string(sound.path)); });
    }
  });
}

}  // namespace content
