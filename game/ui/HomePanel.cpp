/*
 * Runs the main menu: it copies the player's record into the widgets, reacts to messages and
 * starts matches. Enabling the panel subscribes its handlers and disabling it removes them; in
 * between, Update refreshes the countdown and the item bar. Opening the panel writes the figures,
 * reloads the owned skins and then announces waiting notices, which may cover the menu with a
 * pop-up. The skin arrows step through the cached list of owned skins, so that list has to be
 * reloaded whenever ownership changes.
 */
#include "game/ui/HomePanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Translation.h"
#include "engine/ui/RectTransform.h"
#include "game/app/MsgCenter.h"
#include "game/app/MsgPayloads.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/ui/AwardTip.h"
#include "game/ui/GoldEffect.h"
#include "game/ui/UIPanelManager.h"

namespace game {

namespace {

constexpr int kCollectMinApi = 21;  // the host's mini-game centre needs this Android API level

// Without a panel manager the request is silently dropped, so a caller that depends on the result
// has to check afterwards, as Announce does.
void Open(PanelName panel, const ArgList& args = {}) {
  if (UIPanelManager* panels = UIPanelManager::Instance()) panels->OpenPanel(panel, args);
}

void Send(MsgType type, const MsgArgs& args = {}) { MsgCenter::Instance().SendMsg(type, args); }

void Preload(const char* tapid) {
  if (AD* ad = AD::instance()) ad->LoadVideo(tapid);
}

// Interface elements are placed in drawable pixels: an element's world position is its pivot there.
engine::Vector3 WorldOf(engine::SceneObject& element) {
  engine::Vector2 p = engine::RectOf(element).localToScreen() * engine::Vector2{0, 0};
  return {p.x, p.y, 0};
}

}  // namespace

// Minutes are not folded into hours, and 59 gives "00:59". InterfaceAutoPilot compares the label
// with WheelText(0) to see that a spin is due, so zero and negative times must give one identical
// text.
std::string HomePanel::WheelText(int seconds) {
  if (seconds <= 0) return engine::Tr("Free spin");
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void HomePanel::Listen(bool listen) {
  // One table serves both subscribing and unsubscribing, so a message added here is also dropped
  // in OnDisable.
  const std::pair<MsgType, EventListenerDelegate> listeners[] = {
      {MsgType::ShopState, EventListenerDelegate::Bind(this, &HomePanel::OnHideMsg)},
      {MsgType::TableState, EventListenerDelegate::Bind(this, &HomePanel::OnHideMsg)},
      {MsgType::HomeHide, EventListenerDelegate::Bind(this, &HomePanel::OnHideMsg)},
      {MsgType::UpdateNewTips, EventListenerDelegate::Bind(this, &HomePanel::OnNewTips)},
      {MsgType::GoldChange, EventListenerDelegate::Bind(this, &HomePanel::OnChangeGold)},
  };
  MsgCenter& center = MsgCenter::Instance();
  for (const auto& [type, listener] : listeners) center.Observe(type, listener, listen);
}

void HomePanel::OnEnable() {
  // Two seconds before the clock's zero is more than one period ago even at time 0, so the first
  // Update after enabling fills the countdown at once.
  lastTime = -2;
  PlayerData::eventUpdateSkinNum.Subscribe(this, [this] { UpdateSkinNum(); });
  Listen(true);
  itemSytem.Setup(*this, [](const std::string& text) {
    if (UIPanelManager* panels = UIPanelManager::Instance()) panels->OpenPanel(PanelName::Alert, {text});
  });
}

void HomePanel::OnDisable() {
  PlayerData::eventUpdateSkinNum.Unsubscribe(this);
  Listen(false);
}

void HomePanel::Update() {
  float now = engine::Time::time();
  if (now - lastTime >= kCountdownPeriod) {
    // Restarting from the current time, rather than adding a period, means a long frame causes one
    // refresh and no burst of catch-up ones.
    lastTime = now;
    if (engine::Text* wheel = text_wheel.get()) wheel->set_text(WheelText(AwardTip::Instance().GetNextTime()));
  }
  itemSytem.Refresh();
}

void HomePanel::OnOpenPanel(const ArgList& args) {
  BasePanel::OnOpenPanel(args);
  UpdateData();
  UpdateSkinNum();
  UpdataNewTips();
  AD* ad = AD::instance();
  // With no ad service the Android version is unknown, and the entry is hidden.
  if (engine::SceneObject* collect = obj_collect.get())
    collect->SetActive(ad && ad->AndroidVersion() >= kCollectMinApi);
  Preload("8_270");
  Preload("8_300");
  Preload("8_301");
}

void HomePanel::OnClickedSetting() { Open(PanelName::SettingsPanel); }

void HomePanel::UpdateData() {
  PlayerData& data = PlayerData::Instance();
  if (engine::Text* t = text_basenum.get()) t->set_text(std::to_string(data.GetBestPeopleNum()));
  int level = data.GetPlayerLevel();
  if (engine::Text* t = text_level.get()) t->set_text(std::to_string(level));
  int exp = data.GetPlayerExp();
  // A level the table does not know (a damaged table) shows a full bar rather than dividing by nothing.
  ConfigControl* tables = ConfigControl::instance();
  std::optional<LevelValue> row = tables ? tables->LevelConf().GetValueById(level) : std::nullopt;
  if (!row || row->exp <= 0) engine::Log::Error("ui", "no level row for level " + std::to_string(level));
  // The lower bound of 1 matters when exp is 0. Without a usable row, 40 exp shows "40/40", while
  // 0 exp shows "0/1" with an empty bar.
  int needed = row && row->exp > 0 ? row->exp : std::max(exp, 1);
  if (engine::Text* t = text_exp.get()) t->set_text(std::to_string(exp) + "/" + std::to_string(needed));
  // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
  if (engine::Slider* s = slider_exp.get()) s->set_value(static_cast<float>(exp) / static_cast<float>(needed));
  // Setting the text without notifying keeps the display of the stored name from counting as an
  // edit by the player.
  if (engine::InputField* name = input_name.get()) name->SetTextWithoutNotify(data.GetPlayerName());
  if (RollText* gold = text_gold.get()) gold->SetNumber(data.GetGoldNum());
}

void HomePanel::UpdateSkinNum() {
  // The list is renewed before the message goes out, so a listener that reads it sees the current
  // skins.
  allskin = PlayerData::Instance().GetAllSkinHas();
  Send(MsgType::UpdateSkin);
}

void HomePanel::OnNewTips(MsgType, const MsgArgs&) { UpdataNewTips(); }

// The pop-up shows the home screen again when it closes; one that could not be opened never
// will, so the screen stays as it is rather than hidden for good.
void HomePanel::Announce(PanelName popup, const ArgList& args) {
  Open(popup, args);
  UIPanelManager* panels = UIPanelManager::Instance();
  if (panels && panels->PanelIsOpen(popup)) Hide(true);
}

void HomePanel::UpdataNewTips() {
  PlayerNotices& notices = PlayerData::notices;
  // One skin is announced per call and the rest stay queued: with three waiting, two remain for
  // later calls. The id leaves the queue before its pop-up opens, so it is used up even if the
  // pop-up fails to open. A level-up can be announced in the same call.
  if (!notices.skinids.empty()) {
    const int skinid = notices.skinids.front();
    notices.skinids.pop_front();
    Announce(PanelName::NewSkinPanel, {skinid});
  }
  if (notices.uplevel) {
    Announce(PanelName::LevelUpPanel, {});
    notices.uplevel = false;
  }
}

void HomePanel::Hide(bool hide) {
  if (engine::SceneObject* group = hideGroup.get()) group->SetActive(!hide);
  // The gold button is handled apart from the group: here it only stops taking presses.
  if (engine::Button* gold = gold_btn.get()) gold->set_interactable(!hide);
}

void HomePanel::OnHideMsg(MsgType type, const MsgArgs& args) {
  std::optional<CoverPayload> cover = CoverPayload::Read(type, args);
  if (!cover) return;
  // Hide comes before the notices because Announce may hide the group again; in the reverse order,
  // a message that uncovers the menu would show it behind the new pop-up.
  Hide(cover->hide);
  if (cover->byTable) UpdataNewTips();
}

void HomePanel::OnChangeGold(MsgType, const MsgArgs& args) {
  RollText* gold = text_gold.get();
  std::optional<GoldChangePayload> change = GoldChangePayload::Read(args);
  if (!gold || !change) return;
  int total = PlayerData::Instance().GetGoldNum();
  const std::optional<engine::Vector3>& from = change->from;
  // The flying coins need both the message's request for them and a starting point; otherwise the
  // counter jumps straight to the total.
  GoldEffect* effect = change->effect && from ? GoldEffect::instance() : nullptr;
  // A burst without its coin would never land, and the counter would wait for ever.
  if (!effect || !effect->templ || !effect->fly) {
    gold->SetNumber(total);
    return;
  }
  engine::RectTransform& space = engine::RectOf(effect->gameObject());
  // Both ends of the flight are converted from screen pixels into the effect's own space. A point
  // that cannot be converted falls back to that space's origin.
  auto local = [&space](engine::Vector3 world) {
    engine::Vector2 p;
    if (!space.ScreenToLocal({world.x, world.y}, p)) p = {0, 0};
    return engine::Vector3{p.x, p.y, 0};
  };
  // The callback runs when the effect calls back, by which time the counter may be gone, so it
  // holds a handle and checks it. It also reads the gold again, so changes made during the flight
  // are included.
  engine::Handle<RollText> counter(gold);
  effect->Play(local(*from), local(WorldOf(gold->gameObject())), [counter] {
    if (RollText* g = counter.get()) g->RollNumber(PlayerData::Instance().GetGoldNum());
  });
}

int HomePanel::CurrentSkinIndex() const {
  int current = PlayerData::Instance().GetSkinIdx();
  auto found = std::find(allskin.begin(), allskin.end(), current);
  return found == allskin.end() ? -1 : static_cast<int>(found - allskin.begin());
}

void HomePanel::SelectSkin(int index) {
  // An index outside the list, which both arrows produce when no skin is owned, keeps the current
  // skin, but the message is still sent.
  if (index >= 0 && index < static_cast<int>(allskin.size())) PlayerData::Instance().SetSkinIdx(allskin[index]);
  Send(MsgType::UpdateSkin);
}

void HomePanel::OnClickedLeft() {
  int count = static_cast<int>(allskin.size());
  int i = CurrentSkinIndex();
  // A skin the player does not own (i = -1) steps to the last owned one, as from the first.
  if (i <= 0) i = count;
  // With three skins, index 0 has become 3 and wraps to 2, while index 2 goes to 1.
  SelectSkin(i - 1);
}

void HomePanel::OnClickedRight() {
  int count = static_cast<int>(allskin.size());
  int i = CurrentSkinIndex();
  // With three skins, index 2 wraps to 0. An unowned current skin (-1) steps to the first owned
  // one.
  SelectSkin(i + 1 == count ? 0 : i + 1);
}

void HomePanel::OnClickedPlay() {
  ClosePanel();
  Send(MsgType::StartFight);
  Open(PanelName::GamePanel);
  PlayerData& data = PlayerData::Instance();
  // The count is raised before it is reported, so the event includes the match now starting: a
  // stored 4 is reported as 5.
  data.SetPlayGameTimes(data.GetPlayGameTimes() + 1);
  Analytics::GamePlayEvent(data.GetPlayGameTimes(), data.magneticBuffUseFlag, data.speedBuffUseFlag);
}

void HomePanel::OnClickedSkinShop() { Open(PanelName::SkinShopPanel); }
void HomePanel::OnClickCheck() { Open(PanelName::CheckPanel); }

void HomePanel::OnClickFreecionTips() {
  Open(PanelName::FreecoinTips);
  Preload("8_303");
}

void HomePanel::OnClickAwardWheel() {
  Open(PanelName::TablePanel);
  // While enabled, this panel listens for TableState too, so the message also reaches its own
  // OnHideMsg.
  Send(MsgType::TableState, {true});
}

void HomePanel::OnOpenCollectPanel() { Open(PanelName::CollectPanel); }

void HomePanel::OnInputNameChange() {
  engine::InputField* field = input_name.get();
  if (!field) return;
  PlayerData& data = PlayerData::Instance();
  // The record has to be written first, because the leader's name is then read back from it.
  data.SetPlayerName(field->text());
  // The record refuses an empty name; the leader's label shows what was kept, not a blank.
  PlayerManager::Instance().LocalPlayer()->name = data.GetPlayerName();
}

}  // namespace game
