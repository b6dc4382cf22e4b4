#include "game/ui/KillPanel.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchPayloads.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/ui/SignedNumber.h"
#include "game/ui/UIPanelManager.h"

namespace game {

namespace {

constexpr const char* kBanner = "8_337";
constexpr const char* kReviveVideo = "8_268";
constexpr const char* kLeaveInterstitial = "8_267";

bool VideoReady() {
  AD* ad = AD::instance();
  return ad && ad->CanShowAd(kReviveVideo);
}
}  // namespace

void KillPanel::OnOpenPanel(const ArgList& obj) {
  BasePanel::OnOpenPanel(obj);
  ++openings;
  const LocalPlayerDiePayload death = LocalPlayerDiePayload::Read(obj);
  gameTime = death.elapsed;
  if (engine::Text* t = text_rank.get()) t->set_text(Prefixed("#", death.dead ? death.dead->Rank() : 0));
  if (engine::Text* t = text_killer.get()) t->set_text(death.killer ? death.killer->Name() : std::string());
  if (engine::Text* t = text_reward.get()) t->set_text("1");
  PlayerData::Instance().SetPlayerExp(1);
  if (AD* ad = AD::instance()) ad->ShowBanner(kBanner);
  if (engine::Button* button = ad_btn.get()) button->gameObject().SetActive(false);
  canShowAd = true;
  Analytics::GameStartOverBekilled(PlayerData::Instance().GetPlayGameTimes(), static_cast<int>(gameTime));
}

// The offer follows the video's availability frame by frame until it has been taken once.
void KillPanel::Update() {
  engine::Button* button = ad_btn.get();
  if (!button) return;
  const bool offered = VideoReady() && canShowAd;
  engine::SceneObject& node = button->gameObject();
  if (offered && !node.activeSelf()) {
    node.SetActive(true);
    // The offer can vanish and return while the screen is open; without clearing, one tap would
    // call OnGameRestartEx once per showing.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = engine::Handle<KillPanel>(this)] {
      if (KillPanel* panel = self.get()) panel->OnGameRestartEx();
    });
  } else if (!offered && node.activeSelf()) {
    node.SetActive(false);
  }
}

// Nothing holds the match while a full-screen ad is up, so it can end underneath: the end screen
// then owns the way on, and an answer that comes after must not start or leave a match over it.
bool KillPanel::InCharge(int opening) const { return opening == openings && gameObject().activeSelf(); }

void KillPanel::OnGameRestart() {
  AD* ad = AD::instance();
  if (ad && ad->CanShowAd(kLeaveInterstitial)) {
    ad->ShowInterstitial(kLeaveInterstitial, [self = engine::Handle<KillPanel>(this), opening = openings](bool) {
      if (KillPanel* panel = self.get(); panel && panel->InCharge(opening)) panel->GameRestart(false);
    });
    return;
  }
  GameRestart(false);
}

void KillPanel::OnGameRestartEx() {
  canShowAd = false;
  AD* ad = AD::instance();
  if (!ad) return;
  ad->ShowVideo(kReviveVideo, [self = engine::Handle<KillPanel>(this), opening = openings](bool paid) {
    KillPanel* panel = self.get();
    if (!paid || !panel) return;  // the offer is gone from this screen; the way home remains
    // A watched video is paid even when the match ended under it: the members wait for the next one.
    PlayerManager::Instance().AdMemberEx = kReviveMembers;
    if (!panel->InCharge(opening)) {
      if (UIPanelManager* panels = UIPanelManager::Instance())
        panels->OpenPanel(PanelName::Alert,
                          {engine::Tr("{0} people in your next match", {Prefixed("+", kReviveMembers)})});
      return;
    }
    Analytics::GameStartOverRes10(static_cast<int>(panel->gameTime), PlayerData::Instance().GetPlayerLevel());
    panel->GameRestart(true);
  });
}

void KillPanel::GameRestart(bool restart) {
  UIPanelManager* panels = UIPanelManager::Instance();
  if (panels) panels->ClosePanel(PanelName::GamePanel, {});
  MsgCenter::Instance().SendMsg(MsgType::GameRestart);
  ClosePanel();
  if (restart) {
    // The rebuilt roster wears the default look; the home screen puts the worn skin back on its
    // way to a match, and this way skips the home screen.
    MsgCenter::Instance().SendMsg(MsgType::UpdateSkin);
    if (panels) panels->OpenPanel(PanelName::GamePanel, {});
    MsgCenter::Instance().SendMsg(MsgType::StartFight);
  } else if (panels) {
    panels->OpenPanel(PanelName::HomePanel, {});
  }
  Analytics::AdIntGameoverEvent();
  Analytics::GameStartOverBekilledRes(static_cast<int>(gameTime), PlayerData::Instance().GetPlayGameTimes());
}

}  // namespace game
