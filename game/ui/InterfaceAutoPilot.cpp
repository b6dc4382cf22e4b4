#include "game/ui/InterfaceAutoPilot.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerData.h"
#include "game/data/SkinUnlockType.h"
#include "game/data/SkinValue.h"
#include "game/services/PlarionManage.h"
#include "game/ui/BasePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/SkinItem.h"
#include "game/ui/SkinShopPanel.h"
#include "game/ui/UIPanelManager.h"

namespace game {

namespace {

engine::SceneObject* FindNamed(engine::SceneObject& node, std::string_view name) {
  if (!node.activeSelf()) return nullptr;
  if (node.name() == name) return &node;
  for (engine::Transform* child : node.transform().children()) {
    if (engine::SceneObject* found = FindNamed(child->gameObject(), name)) return found;
  }
  return nullptr;
}

// The screen a player would be looking at: toasts float above everything and take no presses.
BasePanel* FrontPanel() {
  UIPanelManager* panels = UIPanelManager::Instance();
  if (!panels) return nullptr;
  return panels->FrontOpen([](const BasePanel& panel) {
    return panel.panel_name != PanelName::Alert && panel.gameObject().activeInHierarchy();
  });
}

}  // namespace

engine::Button* InterfaceAutoPilot::FindButton(const BasePanel& panel, std::string_view name) {
  engine::SceneObject* node = FindNamed(panel.gameObject(), name);
  engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
  if (!button || !button->IsInteractable()) return nullptr;
  engine::Graphic* look = button->targetGraphic.get();
  return look && !look->enabled() ? nullptr : button;
}

void InterfaceAutoPilot::Update() {
  const float now = engine::Time::time();
  if (fingerDown || backDown) {
    if (fingerDown) engine::Input::PointerUp(kFinger, fingerAt);
    if (backDown) engine::Input::SetKey(engine::KeyCode::Escape, false);
    fingerDown = backDown = false;
    nextPress = now + settleSeconds;
    return;
  }
  // A full-screen ad covers the screens: a finger finds nothing to press until it has gone.
  if (PlarionManage* ads = PlarionManage::Instance(); ads && ads->IsShowing) return;
  BasePanel* front = FrontPanel();
  const PanelName name = front ? front->panel_name : PanelName::None;
  if (name != lookingAt) {
    lookingAt = name;
    lookingSince = now;
    progressAt = now;
    shopPresses = 0;
  }
  // The match's own screen needs no presses: its clock ends it.
  if (name == PanelName::GamePanel || now < progressAt) progressAt = now;
  if (!front || now < lookingSince + settleSeconds || now < nextPress) return NoteStuck(name, now);
  if (engine::Button* button = Choose(*front)) {
    Press(*button);
  } else if (front->closesOnBack) {
    PressBack();
  } else {
    return NoteStuck(name, now);
  }
  progressAt = now;
}

void InterfaceAutoPilot::NoteStuck(PanelName front, float now) {
  if (!engine::Application::isHeadless() || now - progressAt < stuckSeconds) return;
  const std::string screen = front == PanelName::None ? "no screen open" : std::string(PanelNameText(front));
  engine::Application::Fail("the screens stopped at " + screen + ": nothing to press there for " +
                            std::to_string(static_cast<int>(stuckSeconds)) + " s of game time");
}

engine::Button* InterfaceAutoPilot::Choose(BasePanel& panel) {
  switch (panel.panel_name) {
    case PanelName::HomePanel: return ChooseAtHome(panel);
    case PanelName::SkinShopPanel: return ChooseInShop(panel);
    case PanelName::CheckPanel: {
      engine::Button* get = FindButton(panel, "Get");
      if (get) ++checkInCount;
      return get ? get : FindButton(panel, "Close");
    }
    case PanelName::TablePanel: {
      // While the wheel turns neither button shows: the pilot waits for the prize.
      engine::Button* spin = FindButton(panel, "SpinBtn");
      if (spin) ++spinCount;
      return spin ? spin : FindButton(panel, "Close");
    }
    case PanelName::GivePanel: return FindButton(panel, "Claim");
    case PanelName::NewSkinPanel: return FindButton(panel, "Wear");
    case PanelName::LevelUpPanel: return FindButton(panel, "Ok");
    case PanelName::KillPanel: {
      engine::Button* revive = (deaths + 1) % reviveEvery == 0 ? FindButton(panel, "Revive") : nullptr;
      engine::Button* chosen = revive ? revive : FindButton(panel, "Home");
      if (chosen) ++deaths;
      return chosen;
    }
    case PanelName::EndPanel: {
      engine::Button* wheel = (ends + 1) % wheelEvery == 0 ? FindButton(panel, "Wheel") : nullptr;
      // The wheel leads back here, and the next look at this screen continues.
      engine::Button* chosen = wheel ? wheel : FindButton(panel, "Continue");
      if (chosen) ++ends;
      return chosen;
    }
    default: return FindButton(panel, "Close");
  }
}

// The calendar is opened once a day (a player sees it is new by the date), the wheel whenever its
// countdown says a free spin is due, the shop every few stays; then the next match.
engine::Button* InterfaceAutoPilot::ChooseAtHome(BasePanel& home) {
  if (!metaGame) return Played(FindButton(home, "Play"));
  const int64_t today = engine::Clock::Wall().Now().DayNumber();
  if (calendarSeenDay != today) {
    if (engine::Button* check = FindButton(home, "Check")) {
      calendarSeenDay = today;
      return check;
    }
  }
  // A panel opened under the home screen's name need not be the home screen's type.
  const auto* homePanel = dynamic_cast<const HomePanel*>(&home);
  const engine::Text* countdown = homePanel ? homePanel->text_wheel.get() : nullptr;
  if (countdown && countdown->text() == HomePanel::WheelText(0)) {
    if (engine::Button* wheel = FindButton(home, "Wheel")) return wheel;
  }
  if (!shopSeenThisStay && (homeStays + 1) % shopEvery == 0) {
    if (engine::Button* shop = FindButton(home, "Shop")) {
      shopSeenThisStay = true;
      return shop;
    }
  }
  return Played(FindButton(home, "Play"));
}

engine::Button* InterfaceAutoPilot::Played(engine::Button* play) {
  if (play) {
    ++homeStays;
    shopSeenThisStay = false;
  }
  return play;
}

// The cheapest gold skin not owned that the gold pays for: pick its tile, buy it (buying wears it),
// wear it if the shop still offers that, then leave.
engine::Button* InterfaceAutoPilot::ChooseInShop(BasePanel& panel) {
  if (++shopPresses > shopPressesMax) return FindButton(panel, "Close");
  auto& shop = static_cast<SkinShopPanel&>(panel);
  const int gold = PlayerData::Instance().GetGoldNum();
  SkinItem* cheapest = nullptr;
  for (const engine::Handle<SkinItem>& tile : shop.allskinitem()) {
    SkinItem* item = tile.get();
    if (!item || !item->gameObject().activeInHierarchy() || item->ishave()) continue;
    const SkinValue& skin = item->skinval();
    if (static_cast<SkinUnlockType>(skin.unlock) != SkinUnlockType::Gold || skin.use > gold) continue;
    if (!cheapest || skin.use < cheapest->skinval().use) cheapest = item;
  }
  if (cheapest && shop.chooseitem() != cheapest) {
    engine::Button* tile = cheapest->gameObject().GetComponent<engine::Button>();
    if (tile && tile->IsInteractable()) return tile;
  }
  if (cheapest) {
    if (engine::Button* buy = FindButton(panel, "Buy")) {
      ++buyCount;
      return buy;
    }
  }
  if (engine::Button* wear = FindButton(panel, "Wear")) return wear;
  return FindButton(panel, "Close");
}

// Without a pop-up to close, the back key would leave the game: only pop-ups get it.
void InterfaceAutoPilot::PressBack() {
  engine::Input::SetKey(engine::KeyCode::Escape, true);
  backDown = true;
  ++pressCount;
}

void InterfaceAutoPilot::Press(engine::Button& button) {
  // Without a window nothing draws, so nothing has laid the screen out since it changed.
  engine::CanvasSystem::Update();
  const engine::Rect r = engine::RectOf(button.gameObject()).screenRect();
  fingerAt = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  engine::Input::PointerDown(kFinger, fingerAt);
  fingerDown = true;
  ++pressCount;
  engine::Log::Debug("ui", "the pilot presses " + button.gameObject().name());
}

}  // namespace game
