/*
 * Settles a finished match in two steps, on opening and on continue, both using the same tables by
 * rank. OnOpenPanel pays a player alive at the end and fills the list and the headline;
 * ContinueAction then pays either kind of player and leads back to the home panel. Beside this,
 * Update watches whether the wheel video can be shown and switches the offer button, with
 * canShowAd as the flag it shares with OnEnable and OnClickedAd.
 */
#include "game/ui/EndPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/ui/SettlementItem.h"
#include "game/ui/SignedNumber.h"
#include "game/ui/UIPanelManager.h"

namespace game {

namespace {

constexpr const char* kBanner = "8_337";
constexpr const char* kWheelVideo = "8_269";
constexpr const char* kContinueInterstitial = "8_267";
// The analytics report every match as lasting the default length.
constexpr int kReportedMatchSeconds = 120;

// Without an ad service no placement counts as ready, so the offer stays hidden.
bool Ready(const char* placement) {
  AD* ad = AD::instance();
  return ad && ad->CanShowAd(placement);
}

// The button's look; before the button is first enabled it has not found its own graphic yet.
engine::Graphic* Look(engine::Button& button) {
  if (engine::Graphic* g = button.targetGraphic.get()) return g;
  return button.GetComponent<engine::Graphic>();
}

// The graphic and what is drawn on it (label, icons) come and go together.
void ShowLook(engine::Graphic& look, bool on) {
  look.set_enabled(on);
  for (engine::Transform* child : look.transform().children()) child->gameObject().SetActive(on);
}
}  // namespace

// Ranks outside 1 to 6 fall to the default, so every competitor gets at least 1.
int EndPanel::GetExpByRank(int rank) {
  switch (rank) {
    case 1: return 20;
    case 2: return 10;
    case 3: return 5;
    case 4:
    case 5:
    case 6: return 2;
    default: return 1;
  }
}

int EndPanel::GetGoldNumByRank(int rank, RoleState state) {
  if (state != RoleState::Complate) return 0;
  switch (rank) {
    case 1: return 20;
    case 2: return 10;
    case 3: return 5;
    case 4:
    case 5:
    case 6: return 3;
    default: return 2;
  }
}

// The offer starts out invisible and cannot be pressed; Update reveals it once the video is ready.
// Only the look is switched off here, while the button's object stays as it is.
void EndPanel::OnEnable() {
  BasePanel::OnEnable();
  engine::Button* button = button_ad.get();
  if (!button) return;
  if (engine::Graphic* look = Look(*button)) ShowLook(*look, false);
  button->set_interactable(false);
  canShowAd = true;
}

void EndPanel::OnOpenPanel(const ArgList& obj) {
  BasePanel::OnOpenPanel(obj);
  const PlayerManager::RolePtr& player = PlayerManager::Instance().LocalPlayer();
  PlayerData& data = PlayerData::Instance();
  // Cleared on each opening, so a player who died does not carry over the gold of an earlier match
  // into the click event.
  getGold = 0;
  getScore = player->Score();
  // This is the first of two payments for a survivor: rank 1 gets 20 gold and 20 experience here
  // and the same again in ContinueAction. A player who died is paid in ContinueAction alone.
  if (player->state == RoleState::Complate) {
    getGold = GetGoldNumByRank(player->Rank(), player->state);
    data.Grant({.gold = getGold, .exp = GetExpByRank(player->Rank())});
    Analytics::GameStartOverEvent(kReportedMatchSeconds, getGold, player->Rank(), player->KillCount());
  }
  data.SetPeopleNumber(getScore);
  FillRankList();
  ShowReward(*player);
  data.GetAllSkinHas();
  if (AD* ad = AD::instance()) ad->ShowBanner(kBanner);
}

// The headline is what the player gets from this screen in all: the rank's reward on opening and
// again on continue for a player alive at the end, the experience once (on continue) for one who died.
void EndPanel::ShowReward(const Role& player) {
  const bool alive = player.state == RoleState::Complate;
  // This factor must match the number of payments made. A survivor ranked 2nd sees 2 * 10 = 20 for
  // both gold and experience; one who died at that rank sees 0 gold and 10 experience.
  const int times = alive ? 2 : 1;
  if (engine::Text* t = text_getgold.get())
    t->set_text(Prefixed("+", times * GetGoldNumByRank(player.Rank(), player.state)));
  if (engine::Text* t = text_getexp.get()) t->set_text(Prefixed("+", times * GetExpByRank(player.Rank())));
  if (engine::SceneObject* note = obj_twice.get()) note->SetActive(alive);
}

void EndPanel::FillRankList() {
  const int rows = static_cast<int>(allranklist.size());
  for (const PlayerManager::RolePtr& role : PlayerManager::Instance().Roles()) {
    const int rank = role->Rank();
    // Checked before the cast to size_t, where a rank of 0 would turn into a huge index.
    // Competitors ranked beyond the last row are left out.
    if (rank < 1 || rank > rows) continue;
    SettlementItem* row = allranklist[static_cast<size_t>(rank - 1)].get();
    if (!row) continue;
    row->RankColor = rank > 3 ? rankColor : engine::Color::white();
    row->SetValue(*role, GetExpByRank(rank), GetGoldNumByRank(rank, role->state));
    row->SetBackground(role->isSelf ? myBG : otherBG);
  }
}

// Once hidden, the button's object stays inactive: a later end screen of this run shows no offer.
void EndPanel::Update() {
  engine::Button* button = button_ad.get();
  if (!button) return;
  engine::Graphic* graphic = Look(*button);
  if (!graphic) return;
  const bool shown = graphic->enabled();
  const bool ready = Ready(kWheelVideo);
  if (ready && !shown && canShowAd) {
    ShowLook(*graphic, true);
    button->set_interactable(true);
    // Clearing first keeps repeated showings from stacking listeners, which would run OnClickedAd
    // several times for one press.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = engine::Handle<EndPanel>(this)] {
      if (EndPanel* panel = self.get()) panel->OnClickedAd();
    });
    Analytics::GameStartOverSpan();
    return;
  }
  // Withdraws the offer when the video is no longer available or when a click has cleared
  // canShowAd.
  if (shown && (!ready || !canShowAd)) {
    button->set_interactable(false);
    ShowLook(*graphic, false);
    button->gameObject().SetActive(false);
  }
}

void EndPanel::OnClickedAd() {
  canShowAd = false;
  PlayerData& data = PlayerData::Instance();
  // Sent before looking for the ad service, so the click is counted even when no video can follow.
  Analytics::GameStartOverSpanClick(getScore, getGold, data.GetPlayerLevel(), data.GetPlayGameTimes());
  AD* ad = AD::instance();
  if (!ad) return;
  // The wheel opens only after a video that reports itself as paid. The handle is checked first
  // because the panel may be gone by then.
  ad->ShowVideo(kWheelVideo, [self = engine::Handle<EndPanel>(this)](bool paid) {
    EndPanel* panel = self.get();
    if (!panel) return;
    if (!paid) {
      panel->canShowAd = true;
      return;
    }
    if (UIPanelManager* panels = UIPanelManager::Instance()) {
      panels->OpenPanel(PanelName::TablePanel, {std::string("ad")});
    }
  });
}

void EndPanel::OnContinue() {
  AD* ad = AD::instance();
  if (ad && ad->CanShowAd(kContinueInterstitial)) {
    // The interstitial's result is ignored, since the player moves on either way. The finished
    // event belongs to this path only and is not sent when no ad is shown.
    ad->ShowInterstitial(kContinueInterstitial, [self = engine::Handle<EndPanel>(this)](bool) {
      EndPanel* panel = self.get();
      if (!panel) return;
      panel->ContinueAction();
      Analytics::AdIntFinishedEvent();
    });
    return;
  }
  ContinueAction();
}

void EndPanel::ContinueAction() {
  ClosePanel();
  const PlayerManager::RolePtr& player = PlayerManager::Instance().LocalPlayer();
  PlayerData& data = PlayerData::Instance();
  // Rank and state are read again and paid before GameRestart goes out, so the reward rests on the
  // finished match. A player who died gets 0 gold here but still the experience.
  const int gold = GetGoldNumByRank(player->Rank(), player->state);
  data.Grant({.gold = gold, .exp = GetExpByRank(player->Rank())});
  Analytics::GameStartOverResEvent(kReportedMatchSeconds, gold, player->Rank(), player->KillCount());
  MsgCenter::Instance().SendMsg(MsgType::GameRestart);
  if (UIPanelManager* panels = UIPanelManager::Instance()) panels->OpenPanel(PanelName::HomePanel, {});
}

}  // namespace game
