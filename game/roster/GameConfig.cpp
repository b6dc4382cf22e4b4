/*
 * Indexes the resource rows by id and finds the first reason a match cannot start. Problem tests
 * the path map, not resCfg, so Init must run first or a filled table is reported as empty.
 */
#include "game/roster/GameConfig.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

void GameConfig::Init() {
  cfgCache.clear();
  cfgPathCache.clear();
  for (const ResInfo& row : resCfg) {
    if (!cfgPathCache.emplace(row.id, row.path).second) {
      engine::Log::Error("data", "resource table: id " + std::to_string(row.id) + " appears twice");
      break;
    }
  }
  for (const ResInfo& row : resCfg) {
    // Stops at the same row as the loop above, which has already logged it, so both maps hold the
    // same ids.
    if (!cfgCache.emplace(row.id, row).second) break;
  }
}

std::string GameConfig::Problem() const {
  if (!valueProblem.empty()) return valueProblem;
  if (!robotMoveRang) return arenaFile + ": robotWander: no area for the robots to roam (the arena was not read)";
  if (cfgPathCache.empty()) return configFile + ": gameConfig.resCfg: the resource table is empty";
  size_t needed = robotNum > 0 ? static_cast<size_t>(robotNum) : 0;
  // A spawn needs a position and an angle: 8 positions with 7 angles count as 7.
  size_t spawns = std::min(robotBornPos.size(), robotBornAngle.size());
  if (spawns < needed) {
    return arenaFile + ": robots: " + std::to_string(spawns) + " spawn points for " + std::to_string(needed) +
           " robots (gameConfig.robotNum in " + configFile + ")";
  }
  return {};
}

}  // namespace game
