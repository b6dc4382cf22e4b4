/*
 * Opens the host app's mini-game centre together with the panel and closes it with the panel.
 * Without a host object the panel still opens and closes, and the analytics event is still sent.
 */
#include "game/ui/CollectPanel.h"

#include "game/data/PlayerData.h"
#include "game/services/Analytics.h"
#include "game/services/PlarionManage.h"

namespace game {

void CollectPanel::OnOpenPanel(const ArgList& obj) {
  BasePanel::OnOpenPanel(obj);
  if (PlarionManage* host = PlarionManage::Instance()) host->OpenQelGame();
  PlayerData& data = PlayerData::Instance();
  Analytics::GameH5Click(data.GetInstallDay(), data.GetPlayGameTimes());
}

void CollectPanel::ClosePanel() {
  BasePanel::ClosePanel();
  if (PlarionManage* host = PlarionManage::Instance()) host->CloseQelGame();
}

}  // namespace game
