/*
 * Draws the check-in calendar from PlayerData and turns a press of the button into the day's
 * payment. The labels are the source of the numbers: Refresh reads each entry's day from its text,
 * and OnCheck reads the gold the same way. EntryTotal maps an entry to a running total, which both
 * compare with the check-ins done. Opening sends HomeHide with true and ClosePanel sends it with
 * false, so the two must stay paired.
 */
#include "game/ui/CheckPanel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/ui/UiScreenPoint.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* o = object.get()) o->SetActive(on);
}

}  // namespace

int CheckPanel::LabelNumber(const engine::Text* label) {
  if (!label) return 0;
  const std::string& text = label->text();
  auto digit = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  int value = 0;
  // Reading stops once the value reaches 100000000, so the largest result is 999999999, which fits
  // an int; further digits are ignored.
  for (; digit != text.end() && std::isdigit(static_cast<unsigned char>(*digit)) && value < 100000000; ++digit)
    value = value * 10 + (*digit - '0');
  return value;
}

// Integer division finds the start of the current cycle. With 7 days and 9 check-ins done but not
// today's, reach is 10, (10 - 1) / 7 * 7 is 7, and the entry for day 3 stands for 10. Right after
// the 7th check-in reach is still 7, so the full week stays on show until the next day.
int CheckPanel::EntryTotal(const Item& item) const {
  if (cycleDays <= 0) return item.dayNum;
  PlayerData& data = PlayerData::Instance();
  // Today's check-in once done, else the next one: the calendar turns over after the last entry.
  int reach = std::max(1, data.IsCheck() ? data.GetCheckTimes() : data.GetCheckTimes() + 1);
  return (reach - 1) / cycleDays * cycleDays + item.dayNum;
}

void CheckPanel::Refresh() {
  PlayerData& data = PlayerData::Instance();
  int t = data.GetCheckTimes();
  // Once today's check-in is done, 0 matches no entry with a positive total, so none is marked as
  // today's and the unreached ones show as locked.
  int next = data.IsCheck() ? 0 : t + 1;
  for (Item& item : items) {
    item.dayNum = LabelNumber(item.day.get());
    int total = EntryTotal(item);
    item.isCheck = t >= total;
    Show(item.check, item.isCheck);
    Show(item.today, total == next);
    Show(item.locked, !item.isCheck && total != next);
  }
}

// The check-ins done, 0 before the first: the label reads "Days checked in".
void CheckPanel::ShowTotal(int t) {
  if (engine::Text* text = day_text.get()) text->set_text(std::to_string(t));
  if (engine::Slider* slider = slider_day.get()) slider->set_value(static_cast<float>(t) / barDays);
}

void CheckPanel::OnOpenPanel(const ArgList& obj) {
  BasePanel::OnOpenPanel(obj);
  PlayerData& data = PlayerData::Instance();
  if (engine::Button* button = getButton.get()) button->set_interactable(!data.IsCheck());
  Refresh();
  ShowTotal(data.GetCheckTimes());
  MsgCenter::Instance().SendMsg(MsgType::HomeHide, {true});
  if (AD* ad = AD::instance()) ad->LoadInterstitialAd(interstitialPlacement);
}

void CheckPanel::OnCheck() {
  PlayerData& data = PlayerData::Instance();
  if (data.IsCheck()) return;
  // The entry of the day the check-in reaches pays; without one, the plain daily gold does.
  const int t = data.GetCheckTimes() + 1;
  std::vector<Item*> paying;
  int gold = 0;
  for (Item& item : items) {
    // Entries that share a total all pay, and their gold is added up.
    if (EntryTotal(item) != t || item.isCheck) continue;
    item.goldNum = LabelNumber(item.gold.get());
    gold += item.goldNum;
    paying.push_back(&item);
  }
  // The gold's starting point is the first paying entry's gold label, else the button, else the
  // panel itself.
  engine::SceneObject* from = !paying.empty() && paying.front()->gold ? &paying.front()->gold->gameObject()
                              : getButton                             ? &getButton->gameObject()
                                                                      : &gameObject();
  // Read before CheckIn so that the events below report the balance from before the payment.
  const int goldBefore = data.GetGoldNum();
  // A refused check-in leaves the panel as it was: the button stays enabled and no event is sent.
  if (!data.CheckIn(paying.empty() ? signGold : gold, UiScreenPoint(*from))) return;
  if (engine::Button* button = getButton.get()) button->set_interactable(false);
  int day = data.GetInstallDay();
  Analytics::UserSignEvent("game_coin_daily", day, goldBefore, true);
  // A streak event goes out on top of the daily one, and only when the count is exactly 3, 7, 14
  // or 30.
  switch (data.GetContinueLogin()) {
    case 3: Analytics::UserSignEvent("game_coin_3", day, goldBefore, true); break;
    case 7: Analytics::UserSignEvent("game_coin_7", day, goldBefore, true); break;
    case 14: Analytics::UserSignEvent("game_coin_14", day, goldBefore, true); break;
    case 30: Analytics::UserSignEvent("game_coin_30", day, goldBefore, true); break;
    default: break;
  }
  for (Item* item : paying) {
    item->isCheck = true;
    Show(item->check, true);
    Show(item->today, false);
  }
  if (paying.empty()) {
    AD* ad = AD::instance();
    if (ad && ad->CanShowAd(interstitialPlacement)) {
      engine::Handle<CheckPanel> self(this);
      // The panel closes when the interstitial reports back, whatever its result; the handle
      // covers a panel destroyed in the meantime.
      ad->ShowInterstitial(interstitialPlacement, [self](bool) {
        if (CheckPanel* panel = self.get()) panel->ClosePanel();
      });
    } else {
      ClosePanel();
    }
  }
  ShowTotal(t);
}

// Every way out (the close button, the back key, the automatic close) shows the home panel again.
void CheckPanel::ClosePanel() {
  BasePanel::ClosePanel();
  MsgCenter::Instance().SendMsg(MsgType::HomeHide, {false});
}

void CheckPanel::OnClose() { ClosePanel(); }

void CheckPanel::PlayerConnected() {
  engine::SceneObject* from = getButton ? &getButton->gameObject() : &gameObject();
  PlayerData::Instance().SetGoldNum(signGold, UiScreenPoint(*from));
}

}  // namespace game
