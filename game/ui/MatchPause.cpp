/*
 * While enabled, hands the panel manager on the same object a back-key handler that returns
 * PauseMatch's result, and takes it away when disabled.
 */
#include "game/ui/MatchPause.h"

#include "engine/core/SceneObject.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UIPanelManager.h"

namespace game {

void MatchPause::OnEnable() {
  if (UIPanelManager* panels = gameObject().GetComponent<UIPanelManager>())
    panels->onUnhandledBack = [] { return PausePanel::PauseMatch(); };
}

void MatchPause::OnDisable() {
  if (UIPanelManager* panels = gameObject().GetComponent<UIPanelManager>()) panels->onUnhandledBack = nullptr;
}

}  // namespace game
