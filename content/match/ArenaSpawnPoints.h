#pragma once
// The match checks its spawn points before the arena scene exists: read them from the arena's
// data file when the game scene is built.

#include <filesystem>

namespace game {
class GameConfig;
}

namespace content {

// Spawn points, facings and a stand-in robot area in the scene being built; false (logged) when
// the arena's file cannot be read.
bool ReadArenaSpawnPoints(const std::filesystem::path& arenaFile, game::GameConfig& config);

}  // namespace content
