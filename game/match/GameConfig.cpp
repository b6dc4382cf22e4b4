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

}  // namespace game
