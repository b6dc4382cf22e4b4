/*
 * Turns taps on the item bar into boosts taken from stock, bought with gold or earned by watching
 * a video, and keeps the bar's widgets in step with PlayerData. Speed and magnet share one path: a
 * Buff record names their widgets, flag and stock, and OnClickBuff and ShowBuff work from it.
 * Add-people has its own path because its chosen state is a number and it is announced with
 * UpdateMember instead of UseBuff. Setup must run first, since it binds the buttons and stores the
 * owner that video results are checked against.
 */
#include "game/boosts/ItemSystem.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/Translation.h"
#include "engine/ui/Image.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"

namespace game {

namespace {

// The same id goes to CanShowAd in Refresh and to ShowVideo on the tap, so a button is shown for
// exactly the video it plays.
constexpr const char* kSpeedVideo = "8_301";
constexpr const char* kMagneticVideo = "8_300";
constexpr const char* kAddPeopleVideo = "8_270";

void SetActive(const engine::Handle<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* o = object.get()) o->SetActive(on);
}

// A count of zero or less clears the label: 3 shows "3", 0 shows nothing.
void SetCount(const engine::Handle<engine::Text>& label, int n) {
  if (engine::Text* text = label.get()) text->set_text(n > 0 ? std::to_string(n) : std::string());
}

void SetLook(const engine::Handle<engine::Button>& button, const std::shared_ptr<const engine::Sprite>& sprite) {
  engine::Button* b = button.get();
  if (engine::Image* image = b ? b->GetComponent<engine::Image>() : nullptr) image->set_sprite(sprite);
}

// The price a tag shows; none (logged) when its text is not a whole number, so nothing is sold.
std::optional<int> PriceOf(const engine::Handle<engine::SceneObject>& tag) {
  engine::SceneObject* o = tag.get();
  engine::Text* text = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
  if (!text) {
    engine::Log::Error("ui", "an item's price tag has no price text");
    return std::nullopt;
  }
  // The whole text must be consumed: "120" gives 120, while "120 g" stops at the space and is
  // refused. A number too large for int is refused through `error`, and "-5" parses but fails the
  // sign check. "0" passes as a price of zero.
  const std::string& s = text->text();
  int price = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), price);
  if (error != std::errc() || end != s.data() + s.size() || price < 0) {
    engine::Log::Error("ui", "an item's price \"" + s + "\" is not a whole number of gold");
    return std::nullopt;
  }
  return price;
}

bool HasPlayed() { return PlayerData::Instance().GetPlayGameTimes() > 0; }

}  // namespace

// Flag and stock are pointers to members of PlayerData, so each use reads the current value and
// not one stored when the record was built.
struct ItemSystem::Buff {
  const char* name;       // the buff's name in UseBuff
  const char* fromStock;  // the toast when one is taken from stock
  PlayerData::Boost boost;
  bool PlayerData::*flag;
  int (PlayerData::*stock)() const;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> label;
  engine::Handle<engine::SceneObject> priceTag, marker, icon;
  const char* useEvent;
  const char* buyEvent;
  void (*buyReport)(bool, bool, int);
};

// The values are matched to Buff's fields by position. The three scene objects share one type, so
// swapping price tag, marker and icon would still compile and show the wrong widget.
ItemSystem::Buff ItemSystem::SpeedItem() {
  return {"speed",
          engine::TrNoop("Speed boost taken from stock"),
          PlayerData::Boost::Speed,
          &PlayerData::speedBuffUseFlag,
          &PlayerData::GetSpeedTimes,
          speedBtn,
          text_speed,
          goldSpeed,
          speedUseState,
          buffSpeed,
          "game_speed_use_click",
          "game_speed_coi_get",
          &Analytics::GameBuySpeed};
}

ItemSystem::Buff ItemSystem::MagneticItem() {
  return {"magnetic",
          engine::TrNoop("Magnet boost taken from stock"),
          PlayerData::Boost::Magnetic,
          &PlayerData::magneticBuffUseFlag,
          &PlayerData::GetMagneticTimes,
          magneticBtn,
          text_magnetic,
          goldMagnetic,
          magneticUseState,
          buffmagnetic,
          "game_range_use_click",
          "game_range_coi_get",
          &Analytics::GameBuyRange};
}

// Keeps the listener's id so that Setup can remove it later; a button that is gone is skipped. The
// listener holds this record's address, so the record must not move once bound.
void ItemSystem::Bind(engine::Handle<engine::Button>& button, void (ItemSystem::*handler)()) {
  engine::Button* b = button.get();
  if (!b) return;
  // The buttons sit inside the panel that owns this record, so they never outlive it.
  bound_.emplace_back(button, b->onClick.AddListener([this, handler] { (this->*handler)(); }));
}

void ItemSystem::Alert(const std::string& text) const {
  if (alert_) alert_(text);
}

void ItemSystem::Setup(engine::Component& owner, std::function<void(const std::string&)> alert) {
  owner_ = engine::Handle<engine::Component>(&owner);
  alert_ = std::move(alert);
  // Setup may run again each time the panel is enabled. Without removing the earlier listeners
  // first, the second time round one tap would run its handler twice.
  for (auto& [button, id] : bound_) {
    if (engine::Button* b = button.get()) b->onClick.RemoveListener(id);
  }
  bound_.clear();
  Bind(speedBtn, &ItemSystem::OnClickTurbo);
  Bind(magneticBtn, &ItemSystem::OnClickMagnetic);
  Bind(addPeopleBtn, &ItemSystem::OnClickAddPeople);
  Bind(adSpeed, &ItemSystem::OnClickTurboAdBtn);
  Bind(adMagnetic, &ItemSystem::OnClickMagneticAdBtn);
  Bind(adAddPeople, &ItemSystem::OnClickAddPeopleAdBtn);
  RefreshBuffInfo();
}

void ItemSystem::Refresh() {
  // With no ad service all three flags become false, which hides the video buttons in
  // RefreshBuffInfo.
  AD* ad = AD::instance();
  isSpeedAdReady = ad && ad->CanShowAd(kSpeedVideo);
  isMagneticAdReady = ad && ad->CanShowAd(kMagneticVideo);
  isAddPeopleAdReady = ad && ad->CanShowAd(kAddPeopleVideo);
  RefreshBuffInfo();
}

void ItemSystem::ShowBuff(const Buff& buff) {
  PlayerData& data = PlayerData::Instance();
  int n = (data.*buff.stock)();
  bool chosen = data.*buff.flag;
  SetActive(buff.marker, chosen);
  SetLook(buff.button, chosen ? selectSprite : noSelectSprite);
  SetActive(buff.icon, chosen);
  SetCount(buff.label, n);
  // The price shows only when a tap would buy. Stock 2 and not chosen shows "2" without a price;
  // stock 0 and not chosen shows the price; once chosen, the price is hidden whatever the stock.
  SetActive(buff.priceTag, !chosen && n <= 0);
}

void ItemSystem::RefreshBuffInfo() {
  ShowBuff(SpeedItem());
  ShowBuff(MagneticItem());
  PlayerData& data = PlayerData::Instance();
  int n = data.GetAddPeopleTimes();
  // Chosen here means a positive number of extra people, not a flag, and there is no icon to
  // switch, so ShowBuff cannot serve this item.
  bool chosen = data.adAddMember > 0;
  SetActive(addPeopleUseState, chosen);
  SetLook(addPeopleBtn, chosen ? selectSprite : noSelectSprite);
  SetCount(text_add_people, n);
  SetActive(goldAddPeople, !chosen && n <= 0);
  auto showAd = [](const engine::Handle<engine::Button>& button, bool ready) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(ready);
  };
  showAd(adSpeed, isSpeedAdReady);
  showAd(adMagnetic, isMagneticAdReady);
  showAd(adAddPeople, isAddPeopleAdReady);
}

void ItemSystem::OnClickTurbo() { OnClickBuff(SpeedItem()); }
void ItemSystem::OnClickMagnetic() { OnClickBuff(MagneticItem()); }

// Checks in a fixed order: already chosen, then stock, then gold. Gold is therefore never spent
// while stock remains, and a second tap on a chosen boost costs nothing.
void ItemSystem::OnClickBuff(const Buff& buff) {
  PlayerData& data = PlayerData::Instance();
  int n = (data.*buff.stock)();
  if (data.*buff.flag) {
    Alert(engine::Tr("Props have been used"));
    return;
  }
  if (n > 0) {
    // UseBuff is sent only after PlayerData reports Done, so a boost that was not taken from stock
    // is never requested.
    if (data.UseBoost(buff.boost, std::nullopt) != PlayerData::Purchase::Done) return;
    // Said as plainly as a purchase is, so the player sees which of the two happened.
    Alert(engine::Tr(buff.fromStock));
    MsgCenter::Instance().SendMsg(MsgType::UseBuff, {std::string(buff.name)});
    RefreshBuffInfo();
    // `n` was read before the boost was taken, so with 3 in stock the event carries 3.
    AddEvent(buff.useEvent, n);
    return;
  }
  std::optional<int> price = PriceOf(buff.priceTag);
  if (!price) return;
  // Read before the purchase because buyReport wants the gold the player had when tapping. The
  // report goes out for a refused purchase too, but not when the price is unreadable.
  int goldBefore = data.GetGoldNum();
  bool bought = BuyBuff(buff.boost, *price);
  if (bought) {
    MsgCenter::Instance().SendMsg(MsgType::UseBuff, {std::string(buff.name)});
    RefreshBuffInfo();
    AddEvent(buff.buyEvent, 0);
  }
  buff.buyReport(HasPlayed(), bought, goldBefore);
}

void ItemSystem::OnClickAddPeople() {
  PlayerData& data = PlayerData::Instance();
  int n = data.GetAddPeopleTimes();
  if (data.adAddMember > 0) {
    Alert(engine::Tr("Props have been used"));
    return;
  }
  std::string event;
  int itemNum = 0;
  if (n <= 0) {
    std::optional<int> price = PriceOf(goldAddPeople);
    // BuyBuff has already told the player why a purchase failed, so this only has to stop before
    // the message and the event.
    if (!price || !BuyBuff(PlayerData::Boost::AddPeople, *price)) return;
    event = "game_people_coi_get";
  } else {
    if (data.UseBoost(PlayerData::Boost::AddPeople, std::nullopt) != PlayerData::Purchase::Done) return;
    Alert(engine::Tr("Extra people taken from stock"));
    event = "game_people_use_click";
    itemNum = n;
  }
  // adAddMember is read again after UseBoost, so listeners get the value as it stands after the
  // change.
  MsgCenter::Instance().SendMsg(MsgType::UpdateMember, {data.adAddMember});
  RefreshBuffInfo();
  AddEvent(event, itemNum);
}

// Every outcome gives the player a toast, but only Done returns true; callers must not announce
// the boost on false.
bool ItemSystem::BuyBuff(PlayerData::Boost boost, int price) {
  switch (PlayerData::Instance().UseBoost(boost, price)) {
    case PlayerData::Purchase::Done: Alert(engine::Tr("Purchase success")); return true;
    case PlayerData::Purchase::ShortOfGold: Alert(engine::Tr("Shortage of gold coins")); return false;
    default: Alert(engine::Tr("The purchase could not be saved")); return false;
  }
}

// Gold is read at the moment of the call, so call this after the change it reports: following a
// purchase it sends the gold that is left.
void ItemSystem::AddEvent(const std::string& eventName, int itemNum) {
  Analytics::ItemUseEvent(eventName, itemNum, PlayerData::Instance().GetGoldNum(), HasPlayed());
}

void ItemSystem::OnClickAd(engine::Handle<engine::Button> button, const std::string& tapid,
                           void (*reward)(ItemSystem&)) {
  AD* ad = AD::instance();
  if (!ad) return;
  // Stays off until the video's callback, so a second tap cannot ask for another video meanwhile.
  // It is switched on again whether or not the video paid.
  if (engine::Button* b = button.get()) b->set_interactable(false);
  engine::Handle<engine::Component> owner = owner_;
  ad->ShowVideo(tapid, [this, owner, button, reward](bool paid) {
    if (engine::Button* b = button.get()) b->set_interactable(true);
    // The callback can arrive after the panel is gone, and `this` goes with it. The owner must be
    // checked before the record is touched; the button above is reached through its own handle.
    if (!owner.get()) return;
    if (paid) reward(*this);
  });
}

void ItemSystem::OnClickTurboAdBtn() {
  OnClickAd(adSpeed, kSpeedVideo, [](ItemSystem& items) {
    // The reward goes into stock and is not put to use: from stock 0 the label becomes "1", and
    // the player still has to tap the item.
    PlayerData::Instance().AddSpeedTimes(1);
    items.RefreshBuffInfo();
    items.AddEvent("game_speed_vid_get", 0);
  });
}

void ItemSystem::OnClickMagneticAdBtn() {
  OnClickAd(adMagnetic, kMagneticVideo, [](ItemSystem& items) {
    PlayerData::Instance().AddMagneticTimes(1);
    items.RefreshBuffInfo();
    items.AddEvent("game_range_vid_get", 0);
  });
}

void ItemSystem::OnClickAddPeopleAdBtn() {
  OnClickAd(adAddPeople, kAddPeopleVideo, [](ItemSystem& items) {
    PlayerData& data = PlayerData::Instance();
    // Read before Grant, so the report carries the count without this video: 2 earlier videos
    // report 2, not 3. If Grant fails, neither the bar nor the report changes.
    const int watched = data.GetAdTimes();
    // The boost and the day's ad count are one change: a quit between them would pay one without the other.
    if (!data.Grant({.addPeople = 1, .videos = 1})) return;
    items.RefreshBuffInfo();
    Analytics::GamelevelBox(watched);
  });
}

}  // namespace game
