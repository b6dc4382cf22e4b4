/*
 * Finds a level's row by comparing ids through the shared row search.
 */
#include "game/data/LevelConfig.h"

#include "game/data/ConfigLookup.h"

namespace game {

std::optional<LevelValue> LevelConfig::GetValueById(int val) const {
  return FindRow(dataMaps, val, [](const LevelValue& row) { return row.id; });
}

}  // namespace game
