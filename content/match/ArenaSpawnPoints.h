#pragma once
// The match checks its spawn points before the arena scene exists: read them from the arena's
// data file when the game scene is built.

#include <filesystem>

namespace game {
class GameConfig;
}

namespace content {

// Spawn points, facings and the robots' roaming box, read from the arena's file while the game scene
// is built, because the match checks its tuning before the arena scene has loaded (the arena's layout
// replaces them once it has); false (logged) when the file cannot be read.
bool ReadArenaSpawnPoints(const std::filesystem::path& arenaFile, game::GameConfig& config);

}  // namespace content
