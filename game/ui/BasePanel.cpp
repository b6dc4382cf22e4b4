/*
 * Passes a panel's requests to close or be destroyed on to the panel manager, and hides the object
 * when the close hook runs. Without a manager both requests do nothing.
 */
#include "game/ui/BasePanel.h"

#include "engine/core/SceneObject.h"
#include "game/ui/UIPanelManager.h"

namespace game {

void BasePanel::ClosePanel() {
  if (UIPanelManager* manager = UIPanelManager::Instance()) manager->ClosePanel(panel_name, {});
}

void BasePanel::OnOpenPanel(const ArgList&) {}

void BasePanel::OnClosePanel(const ArgList&) { gameObject().SetActive(false); }

void BasePanel::DestroyPanel() {
  if (UIPanelManager* manager = UIPanelManager::Instance()) manager->DestroyPanel(this);
}

}  // namespace game
