#include "game/ui/GamePanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Translation.h"
#include "engine/ui/Text.h"
#include "game/app/MsgCenter.h"
#include "game/crowd/CrowdPayloads.h"
#include "game/crowd/RoleControl.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/match/PlayerManager.h"
#include "game/movement/CameraControl.h"
#include "game/movement/InputControl.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/ui/UIPanelManager.h"

namespace game {

namespace {

constexpr float kInterstitialPreloadDelay = 5;  // s after the match starts
constexpr float kRewardPreloadDelay = 110;      // s after the match starts

UIPanelManager* Panels() { return UIPanelManager::Instance(); }

}  // namespace

// Subscribes or unsubscribes the same set of handlers depending on the flag, so OnEnable and
// OnDisable cannot drift apart. A new message needs only one more line here.
void GamePanel::Listen(bool listen) {
  auto& hub = MsgCenter::Instance();
  auto apply = [&](MsgType type, void (GamePanel::*handler)(MsgType, const MsgArgs&)) {
    hub.Observe(type, EventListenerDelegate::Bind(this, handler), listen);
  };
  apply(MsgType::LocalPlayerDie, &GamePanel::OnPlayerDead);
  apply(MsgType::GameEnd, &GamePanel::OnGameEnd);
  apply(MsgType::UpdateRank, &GamePanel::UpdateRank);
  apply(MsgType::UpdateKillNum, &GamePanel::UpdateKillNum);
  apply(MsgType::MemberCreateComplate, &GamePanel::OnMemberCreateComplate);
  apply(MsgType::RoleDie, &GamePanel::OnRoleDead);
  apply(MsgType::CollectMsg, &GamePanel::OnCollectSkinTip);
}

void GamePanel::OnEnable() {
  Listen(true);
  int collecting = PlayerData::Instance().CurrentColloectResID();
  if (ConfigControl* tables = ConfigControl::instance()) {
    for (const SkinValue& skin : tables->SkinConf().GetAllValue()) {
      // The first matching row is copied. Without a match on the first enable, currentCollectInfo
      // stays empty and OnCollectSkinTip opens nothing.
      if (skin.resid == collecting) {
        currentCollectInfo = skin;
        break;
      }
    }
  }
}

void GamePanel::OnDisable() {
  // Undoes the Init done in OnMemberCreateComplate, so the badges do not outlast the enabled
  // panel.
  guidePost.Destroy();
  Listen(false);
}

void GamePanel::OnOpenPanel(const ArgList& args) {
  BasePanel::OnOpenPanel(args);
  if (engine::SceneObject* hint = guidFinger.get()) hint->SetActive(true);
  // Called directly with their default arguments, so the numbers are shown without waiting for the
  // first message.
  UpdateKillNum();
  UpdateRank();
  GiveItem();
  OnAdLoad();
}

void GamePanel::Update() {
  time.TimeShow();
  guidePost.Update();
  InputControl* input = InputControl::Instance();
  engine::SceneObject* hint = guidFinger.get();
  // The activeInHierarchy test makes this act once: after the first input the hint is off until
  // the panel is opened again.
  if (input && input->Inputting() && hint && hint->activeInHierarchy()) hint->SetActive(false);
}

// Reads the count from the roster and not from the message, which lets OnOpenPanel call it too.
// Without a local player the text stays as it was.
void GamePanel::UpdateKillNum(MsgType, const MsgArgs&) {
  const auto& local = PlayerManager::Instance().LocalPlayer();
  if (engine::Text* text = text_killnum.get(); text && local) text->set_text(std::to_string(local->KillCount()));
}

void GamePanel::UpdateRank(MsgType, const MsgArgs&) {
  PlayerManager& roster = PlayerManager::Instance();
  const int rows = static_cast<int>(TopRank.size());
  for (const auto& role : roster.Roles()) {
    int rank = role->Rank();
    // Rank 0 is a competitor not yet ranked; those below the shown rows are left out.
    if (rank < 1 || rank > rows) continue;
    if (RankItem* row = TopRank[static_cast<size_t>(rank) - 1].get()) row->SetValue(*role, role->isSelf);
  }
  RankItem* own = selfRank.get();
  const auto& player = roster.LocalPlayer();
  if (!own || !player) return;
  // Among the top rows the player's own row is that row, marked as theirs; listed twice it would
  // read as two competitors.
  const bool listed = player->Rank() >= 1 && player->Rank() <= rows;
  own->gameObject().SetActive(!listed);
  if (!listed) own->SetValue(*player, true);
}

void GamePanel::OnRoleDead(MsgType, const MsgArgs& args) {
  if (!killNode || !killValue) return;
  RoleControl* killer = RoleDiePayload::Read(args).killer;
  if (!killer) return;
  auto role = PlayerManager::Instance().GetRole(killer);
  // The roster counts the kill in this same dispatch, after the HUD may have heard it: the notice
  // waits a frame so it shows the new count.
  if (role && role->isSelf) StartCoroutine(ShowKill());
}

engine::Routine GamePanel::ShowKill() {
  co_await engine::NextFrame();
  if (engine::SceneObject* node = killNode.get()) node->SetActive(true);
  // Looked up after the wait and not passed in, since the roster and the handles may have changed
  // during that frame.
  const auto& local = PlayerManager::Instance().LocalPlayer();
  if (engine::Text* value = killValue.get(); value && local) value->set_text(std::to_string(local->KillCount()));
}

void GamePanel::OnPlayerDead(MsgType, const MsgArgs& args) {
  // The message's arguments go on unchanged, so the death panel has to read them in the order of
  // LocalPlayerDie.
  if (UIPanelManager* panels = Panels()) panels->OpenPanel(PanelName::KillPanel, args);
}

void GamePanel::OnGameEnd(MsgType, const MsgArgs&) {
  // Cancelled before the manager check, so the timers stop even when no panel can be opened. The
  // names must match those given to Invoke in OnAdLoad.
  CancelInvoke("LoadAd_8_160");
  CancelInvoke("LoadAd_8_162");
  UIPanelManager* panels = Panels();
  if (!panels) return;
  panels->OpenPanel(PanelName::EndPanel, {});
  ClosePanel();
  panels->TryClosePanel(PanelName::KillPanel, {});
}

void GamePanel::OnCollectSkinTip(MsgType, const MsgArgs&) {
  // With no skin being collected there is nothing to tell about; the tip would have no row.
  if (!currentCollectInfo) return;
  if (UIPanelManager* panels = Panels()) panels->OpenPanel(PanelName::CollectTipPanel, {*currentCollectInfo});
}

void GamePanel::OnMemberCreateComplate(MsgType, const MsgArgs&) {
  CameraControl* rig = CameraControl::Instance();
  // The badges need both cameras, so their setup waits for this message; without a camera rig the
  // main one is passed as null.
  guidePost.Init(uicamer(), rig ? rig->Main() : nullptr);
}

engine::Camera* GamePanel::uicamer() {
  // The handle serves as a cache: once the camera it points to is gone, it yields null and the
  // search below runs again.
  if (engine::Camera* cached = uicamer_.get()) return cached;
  UIPanelManager* panels = Panels();
  engine::Transform* top = panels ? panels->transform().parent() : nullptr;
  for (int i = 0; top && i < top->childCount(); ++i) {
    if (auto* camera = top->GetChild(i)->gameObject().GetComponent<engine::Camera>()) {
      uicamer_ = camera;
      break;
    }
  }
  return uicamer_.get();
}

void GamePanel::GiveItem() {
  int status = PlayerData::Instance().GetLoadingAdStatus();
  if (status > 9) return;
  Analytics::GameToolsSend(status == 0);
  if (UIPanelManager* panels = Panels()) panels->OpenPanel(PanelName::Alert, {engine::Tr(giveIteminfo)});
  // The toast promises the gift: the waiting crowd takes it as it takes bought members, before the
  // fight starts a frame later.
  if (giveItemMembers > 0) MsgCenter::Instance().SendMsg(MsgType::UpdateMember, {giveItemMembers});
}

void GamePanel::OnAdLoad() {
  // The name is just the key for CancelInvoke; the placement that gets loaded is the one inside
  // the callback. The ad service is looked up when the timer fires, not when it is set.
  Invoke("LoadAd_8_160", kInterstitialPreloadDelay, [] {
    if (AD* ad = AD::instance()) ad->LoadInterstitialAd("8_267");
  });
  Invoke("LoadAd_8_162", kRewardPreloadDelay, [] {
    if (AD* ad = AD::instance()) ad->LoadVideo("8_269");
  });
  // LoadAd_8_161: the death panel's video, wanted at once.
  if (AD* ad = AD::instance()) ad->LoadVideo("8_268");
}

}  // namespace game
