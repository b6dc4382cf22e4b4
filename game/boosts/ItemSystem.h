#pragma once
// The home screen's item bar: speed, magnet and add-people boosts for the coming match, spent from
// stock, bought with gold or earned with a rewarded video.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerData.h"

namespace engine {
struct Sprite;
}

namespace game {

class ItemSystem {
 public:
  static constexpr int kAddPeopleCount = PlayerData::kAddPeopleCount;

  // Widgets of the home panel's template.
  engine::Handle<engine::Button> speedBtn, magneticBtn, addPeopleBtn;
  engine::Handle<engine::Text> text_speed, text_magnetic, text_add_people;  // stock counts
  // Price tags: shown when the item must be bought; a child text holds the price in gold.
  engine::Handle<engine::SceneObject> goldSpeed, goldMagnetic, goldAddPeople;
  engine::Handle<engine::SceneObject> speedUseState, magneticUseState, addPeopleUseState;  // "chosen" markers
  engine::Handle<engine::SceneObject> buffSpeed, buffmagnetic;  // buff icons shown while chosen
  engine::Handle<engine::Button> adSpeed, adMagnetic, adAddPeople;
  std::shared_ptr<const engine::Sprite> selectSprite, noSelectSprite;

  bool isSpeedAdReady = false;
  bool isMagneticAdReady = false;
  bool isAddPeopleAdReady = false;

  // When the owning panel is enabled: binds the six buttons and shows the current state. Video
  // results that come back after `owner` is gone are dropped. `alert` shows the player a short
  // text (a purchase, a boost already in use); the interface that owns the bar supplies it.
  void Setup(engine::Component& owner, std::function<void(const std::string&)> alert);
  // Every frame of the owning panel: follows the ad service and shows the current state.
  void Refresh();
  void RefreshBuffInfo();

  void OnClickTurbo();
  void OnClickMagnetic();
  void OnClickAddPeople();
  void OnClickTurboAdBtn();
  void OnClickMagneticAdBtn();
  void OnClickAddPeopleAdBtn();

  // Pays `price` gold for the boost and puts it to use, as one change; says so only when it happened.
  bool BuyBuff(PlayerData::Boost boost, int price);
  void AddEvent(const std::string& eventName, int itemNum);

 private:
  struct Buff;  // one of speed and magnet: its widgets, stock, flag and event names
  Buff SpeedItem();
  Buff MagneticItem();
  void OnClickBuff(const Buff& buff);
  void ShowBuff(const Buff& buff);
  void OnClickAd(engine::Handle<engine::Button> button, const std::string& tapid, void (*reward)(ItemSystem&));
  void Bind(engine::Handle<engine::Button>& button, void (ItemSystem::*handler)());
  void Alert(const std::string& text) const;

  engine::Handle<engine::Component> owner_;
  std::function<void(const std::string&)> alert_;
  // Only this record's own listeners are removed again: the buttons' click sounds stay.
  std::vector<std::pair<engine::Handle<engine::Button>, int>> bound_;
};

}  // namespace game
