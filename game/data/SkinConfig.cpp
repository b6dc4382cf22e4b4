/*
 * Finds a skin's row by its resource id through the shared search.
 */
#include "game/data/SkinConfig.h"

#include "game/data/ConfigLookup.h"

namespace game {

std::optional<SkinValue> SkinConfig::GetValueByResId(int val) const {
  return FindRow(dataMaps, val, [](const SkinValue& row) { return row.resid; });
}

}  // namespace game
