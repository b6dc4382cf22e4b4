/*
 * Pays gold for a rewarded video up to a daily limit. Opening resets the session total and
 * requests a video; a press in OnGetGold either starts one or shows a toast, and OnVideo receives
 * the outcome through the callback. A paid video raises the daily count and the gold in one change
 * and then closes the panel, where OnClosePanel reports the session total and sends HomeHide with
 * false to undo the message sent on opening.
 */
#include "game/ui/FreecoinTips.h"

#include "engine/text/Translation.h"

#include <algorithm>
#include <string>

#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/ui/UIPanelManager.h"
#include "game/ui/UiScreenPoint.h"

namespace game {

namespace {

void Toast(std::string text) {
  if (UIPanelManager* manager = UIPanelManager::Instance()) manager->OpenPanel(PanelName::Alert, {std::move(text)});
}

}  // namespace

void FreecoinTips::OnOpenPanel(const ArgList& obj) {
  BasePanel::OnOpenPanel(obj);
  getGold = 0;
  if (engine::Text* gold = text_gold.get()) gold->set_text(std::string("+").append(std::to_string(getGoldNum)));
  ShowLeft();
  if (AD* ad = AD::instance()) ad->LoadVideo(videoPlacement);
  MsgCenter::Instance().SendMsg(MsgType::HomeHide, {true});
}

void FreecoinTips::ShowLeft() {
  engine::Text* left = text_left.get();
  if (!left) return;
  // The clamp keeps a stored count above the limit from showing as negative: 1 used of 4 shows
  // 3/4, 5 used shows 0/4.
  int remaining = std::max(0, dailyLimit - PlayerData::Instance().GetGetGoldTimes());
  left->set_text(engine::Tr("{0}/{1} left today", {std::to_string(remaining), std::to_string(dailyLimit)}));
}

void FreecoinTips::OnGetGold() {
  PlayerData& data = PlayerData::Instance();
  int day = data.GetInstallDay();
  int gold = data.GetGoldNum();
  // Counted before the outcome is known, so each report below includes this press.
  data.SetGoldClickTimes(data.GetGoldClickTimes() + 1);
  int clicks = data.GetGoldClickTimes();
  AD* ad = AD::instance();
  if (data.GetGetGoldTimes() >= dailyLimit) {
    Toast(engine::Tr("Only 4 times per day."));
    Analytics::GameCoinVid(day, gold, false, clicks);
  } else if (ad && ad->CanShowAd(videoPlacement)) {
    // Stays disabled until OnVideo runs, so a second press cannot start another video meanwhile.
    if (engine::Button* ok = okBtn.get()) ok->set_interactable(false);
    // The panel may be gone when the video ends; the handle then gives null and the callback does
    // nothing.
    engine::Handle<FreecoinTips> self(this);
    ad->ShowVideo(videoPlacement, [self](bool paid) {
      if (FreecoinTips* panel = self.get()) panel->OnVideo(paid);
    });
    Analytics::GameCoinVid(day, gold, true, clicks);
  } else {
    Toast(engine::Tr("Network error,please retry."));
    Analytics::GameCoinVid(day, gold, false, clicks);
  }
}

void FreecoinTips::OnVideo(bool paid) {
  if (engine::Button* ok = okBtn.get()) ok->set_interactable(true);
  if (!paid) {
    // This placement is not reloaded on close; without a new one the next press finds none.
    if (AD* ad = AD::instance()) ad->LoadVideo(videoPlacement);
    return;
  }
  PlayerData& data = PlayerData::Instance();
  // One change: a quit between the two would use up one of the day's rewards without paying it.
  PlayerData::Change change;
  data.SetGetGoldTimes(data.GetGetGoldTimes() + 1);
  engine::SceneObject* from = okBtn ? &okBtn->gameObject() : &gameObject();
  data.SetGoldNum(getGoldNum, UiScreenPoint(*from));
  if (!change.Commit()) return;
  // Added only after the commit, so the exit report leaves out unpaid gold, and before closing,
  // because OnClosePanel reads it.
  getGold += getGoldNum;
  ClosePanel();
}

void FreecoinTips::CloseBtn() { ClosePanel(); }

void FreecoinTips::OnClosePanel(const ArgList& obj) {
  BasePanel::OnClosePanel(obj);
  PlayerData& data = PlayerData::Instance();
  Analytics::GameCoinExit(data.GetInstallDay(), data.GetGoldNum(), getGold);
  MsgCenter::Instance().SendMsg(MsgType::HomeHide, {false});
}

}  // namespace game
