#include "game/ui/LoadingPanel.h"

#include "engine/core/Time.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/services/AD.h"
#include "game/ui/UIPanelManager.h"

namespace game {

namespace {

// Nothing is loading unless a match scene is still preparing its arena and roster.
bool SceneReady() {
  GameScene* match = GameScene::Current();
  return !match || match->State() != SceneState::Preparing;
}

}  // namespace

void LoadingPanel::Update() {
  if (complete) return;
  if (t < loadingTime) {
    if (engine::Slider* bar = slider.get()) bar->set_value(t / loadingTime);
    t += engine::Time::deltaTime();
  }
  if (t >= loadingTime && SceneReady()) Complete();
}

void LoadingPanel::Complete() {
  complete = true;
  if (engine::Slider* bar = slider.get()) bar->set_value(1);
  if (UIPanelManager* manager = UIPanelManager::Instance()) manager->OpenPanel(openPanel, {std::string("loading")});
  // The loading screen stays up until the interstitial reports back: in front of the panel that
  // waits behind it, or that panel would show through it half-covered by "Loading...".
  transform().SetAsLastSibling();
  PlayerData& data = PlayerData::Instance();
  bool first = data.GetLoadingAdStatus() == -1;
  AD* ad = AD::instance();
  if (!adIshow && ad && ad->CanShowAd(interstitialPlacement)) {
    adIshow = true;
    engine::Handle<LoadingPanel> self(this);
    ad->ShowInterstitial(interstitialPlacement, [self](bool) {
      if (LoadingPanel* panel = self.get()) panel->Finish();
    });
    data.SetLoadingAdStatus(first ? 1 : 100);
  } else {
    data.SetLoadingAdStatus(first ? 0 : 100);
    Finish();
  }
}

void LoadingPanel::Finish() {
  if (!isShow) return;
  isShow = false;
  ClosePanel();
}

}  // namespace game
