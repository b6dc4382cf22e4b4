/*
 * Fills in the player's level and the member bonus when the panel opens, and brackets its time on
 * screen with ShopState messages, true on opening and false on closing.
 */
#include "game/ui/LevelUpPanel.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/services/SoundManager.h"

namespace game {

void LevelUpPanel::Start() {
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  // A template without a canvas gets one here, because the sorting override is set on the panel's
  // own canvas.
  if (!canvas) canvas = gameObject().AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
}

void LevelUpPanel::OnOpenPanel(const ArgList& obj) {
  BasePanel::OnOpenPanel(obj);
  MsgCenter::Instance().SendMsg(MsgType::ShopState, {true});
  int level = PlayerData::Instance().GetPlayerLevel();
  if (engine::Text* text = text_level.get()) text->set_text(std::to_string(level));
  // A player of level L starts each match with L - 1 extra members.
  if (engine::Text* text = text_peoplenum.get()) text->set_text(std::string("+").append(std::to_string(level - 1)));
  if (SoundManager* sound = SoundManager::instance()) sound->PlaySound(levelUpSound);
}

void LevelUpPanel::OnClosePanel(const ArgList& obj) {
  BasePanel::OnClosePanel(obj);
  // Pairs with the true sent on opening; without it listeners would be left in the opened state.
  MsgCenter::Instance().SendMsg(MsgType::ShopState, {false});
}

}  // namespace game
