/*
 * Builds lookups by id from the resource rows and checks the settings; Check fails while the path
 * cache that Init fills is empty.
 */
#include "game/match/GameConfig.h"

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
    if (!cfgCache.emplace(row.id, row).second) break;
  }
}

bool GameConfig::Check() const {
  if (!robotMoveRang || cfgPathCache.empty()) return false;
  // A negative robotNum counts as zero, since the cast would otherwise turn it into a huge
  // requirement.
  size_t needed = robotNum > 0 ? static_cast<size_t>(robotNum) : 0;
  return robotBornPos.size() >= needed && robotBornAngle.size() >= needed;
}

}  // namespace game
