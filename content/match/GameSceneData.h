#pragma once
// Reads the game scene's authored tuning (assets/scenes/Game.json) into the scene's components.

#include <filesystem>
#include <string>

namespace game {
class GameConfig;
class InfectiousSystem;
class MagneticBuff;
class MainMono;
class RoleBuilder;
class SpeedBuff;
}  // namespace game

namespace content {

struct GameSceneTargets {
  game::GameConfig* config = nullptr;
  game::InfectiousSystem* contacts = nullptr;
  game::RoleBuilder* builder = nullptr;
  game::SpeedBuff* speedBuff = nullptr;
  game::MagneticBuff* magneticBuff = nullptr;
  game::MainMono* mainMono = nullptr;
};

// Missing keys keep the code defaults. A file that cannot be read or parsed is logged with the
// reason and leaves every default in place; false then.
bool LoadGameSceneData(const std::filesystem::path& file, const GameSceneTargets& targets);

}  // namespace content
