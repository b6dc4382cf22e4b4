#include "game/ui/PausePanel.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "game/app/MsgCenter.h"
#include "game/match/GameScene.h"
#include "game/ui/UIPanelManager.h"

namespace game {

// The fight behind the home screen is scenery: the player is in a match only once the home screen is gone.
bool PausePanel::MatchRunning() {
  GameScene* match = GameScene::Current();
  if (!match || match->State() != SceneState::Fight) return false;
  UIPanelManager* panels = UIPanelManager::Instance();
  return !panels || !panels->PanelIsOpen(PanelName::HomePanel);
}

bool PausePanel::PauseMatch() {
  UIPanelManager* panels = UIPanelManager::Instance();
  if (!panels) return false;
  if (panels->PanelIsOpen(PanelName::PausePanel)) return true;
  if (!MatchRunning()) return false;
  panels->OpenPanel(PanelName::PausePanel, {});
  return panels->PanelIsOpen(PanelName::PausePanel);
}

void PausePanel::OnOpenPanel(const ArgList& args) {
  BasePanel::OnOpenPanel(args);
  Hold();
}

void PausePanel::OnClosePanel(const ArgList& args) {
  BasePanel::OnClosePanel(args);
  Release();
}

// A pop-up destroyed with its scene must not leave the next one frozen.
void PausePanel::OnDisable() { Release(); }

void PausePanel::Hold() {
  if (holding) return;
  holding = true;
  heldScale = engine::Time::timeScale();
  engine::Time::set_timeScale(0);
  engine::AudioDevice::SetPaused(true);
}

void PausePanel::Release() {
  if (!holding) return;
  holding = false;
  engine::Time::set_timeScale(heldScale);
  engine::AudioDevice::SetPaused(false);
}

void PausePanel::OnClickedResume() { ClosePanel(); }

// As the death screen's way home does: the match's HUD goes, the match scene throws the match away and
// prepares the next one, and the home screen shows.
void PausePanel::OnClickedHome() {
  UIPanelManager* panels = UIPanelManager::Instance();
  if (panels) panels->TryClosePanel(PanelName::GamePanel, {});
  ClosePanel();
  MsgCenter::Instance().SendMsg(MsgType::GameRestart);
  if (panels) panels->OpenPanel(PanelName::HomePanel, {});
}

}  // namespace game
