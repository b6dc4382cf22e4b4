#pragma once
// The identifier of every panel; a panel's template is registered under the enumerator's name.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class PanelName : int32_t {
  None = 0,
  Tips = 1,
  HomePanel = 2,
  GamePanel = 3,
  KillPanel = 4,
  EndPanel = 5,
  Alert = 6,
  NewSkinPanel = 7,
  LevelUpPanel = 8,
  SkinShopPanel = 9,
  TablePanel = 10,
  GivePanel = 11,
  CollectPanel = 12,
  CollectTipPanel = 13,
  LoadingPanel = 14,
  CheckPanel = 15,
  FreecoinTips = 16,
  SettingsPanel = 17,
  PausePanel = 18,
  CreditsPanel = 19,
  ConfirmPanel = 20,
};

// "HomePanel" for PanelName::HomePanel; empty for a value outside the list.
constexpr std::string_view PanelNameText(PanelName panel) {
  constexpr std::array<std::string_view, 21> names = {
      "None",         "Tips",         "HomePanel",     "GamePanel",     "KillPanel",  "EndPanel",     "Alert",
      "NewSkinPanel", "LevelUpPanel", "SkinShopPanel", "TablePanel",    "GivePanel",  "CollectPanel", "CollectTipPanel",
      "LoadingPanel", "CheckPanel",   "FreecoinTips",  "SettingsPanel", "PausePanel", "CreditsPanel", "ConfirmPanel"};
  auto index = static_cast<size_t>(panel);
  return index < names.size() ? names[index] : std::string_view{};
}

// The identifier named "HomePanel" and so on; nothing for a name outside the list.
constexpr std::optional<PanelName> PanelNameFromText(std::string_view text) {
  for (int value = 0; !PanelNameText(static_cast<PanelName>(value)).empty(); ++value) {
    if (PanelNameText(static_cast<PanelName>(value)) == text) return static_cast<PanelName>(value);
  }
  return std::nullopt;
}

}  // namespace game
