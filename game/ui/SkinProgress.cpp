/*
 * Maps a skin's unlock type to the matching player statistic and formats it for text and bar. The
 * text is not capped while the bar is: with use 200, a value of 50 gives "50/200" and 0.25, and
 * 250 gives "250/200" and 1.
 */
#include "game/ui/SkinProgress.h"

#include <algorithm>

#include "game/data/PlayerData.h"
#include "game/data/SkinUnlockType.h"

namespace game {

int SkinProgress(const SkinValue& skin) {
  const PlayerData& data = PlayerData::Instance();
  switch (static_cast<SkinUnlockType>(skin.unlock)) {
    case SkinUnlockType::Free: return skin.use;
    case SkinUnlockType::Gold: return data.GetGoldNum();
    case SkinUnlockType::Login: return data.GetContinueLogin();
    case SkinUnlockType::People: return data.GetBestPeopleNum();
    case SkinUnlockType::Kill: return data.GetBestKillNum();
    case SkinUnlockType::Level: return data.GetPlayerLevel();
    case SkinUnlockType::Collect: return data.GetSkinColloectNum();
  }
  // Reached when the table holds an unlock number outside the enum.
  return 0;
}

std::string SkinProgressText(const SkinValue& skin) {
  return std::to_string(SkinProgress(skin)) + "/" + std::to_string(skin.use);
}

float SkinProgressFraction(const SkinValue& skin) {
  if (skin.use <= 0) return 1;
  return std::clamp(static_cast<float>(SkinProgress(skin)) / static_cast<float>(skin.use), 0.0f, 1.0f);
}

}  // namespace game
