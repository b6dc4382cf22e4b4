/*
 * Runs the start-up step that moves the player record on to a new day and opens the first panel.
 * Start repairs the record, compares the last login's day with today's, then either resets the
 * daily counts or just reports the time so far. The last login has to be read before SetLoginTime
 * replaces it.
 */
#include "game/startup/MainMono.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "game/data/PlayerData.h"
#include "game/services/Analytics.h"
#include "game/ui/UIPanelManager.h"

namespace game {

void MainMono::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void MainMono::Start() {
  if (openPanel == PanelName::None) return;
  PlayerData& data = PlayerData::Instance();
  data.RepairStoredValues();
  data.RestoreBoostsInUse();
  // An unreadable last login (edited outside the game) counts as a new day: the daily allowances
  // come back, and nothing the player earned is touched.
  std::optional<engine::LocalDateTime> last =
      PlayerData::ReadStoredDate(PlayerData::key_lastlogintime, data.GetLastLoginTime());
  // Days are compared, not elapsed hours: 23:50 and 00:10 the next day are two days. A clock set
  // back to an earlier day also counts as new.
  if (last && last->DayNumber() == engine::Clock::Wall().Now().DayNumber()) {
    AnalyticsApplicationEvent();
  } else {
    data.SetAdTimes(0);
    data.SetPlayGameTimes(0);
    data.SetCheck(0);
    data.SetGetGoldTimes(0);
    data.SetGoldClickTimes(0);
    AnalyticsDayEvent();
  }
  data.SetLoginTime();
  data.SetInstallTime();
  if (UIPanelManager* panels = UIPanelManager::Instance()) {
    panels->OpenPanel(openPanel, {});
  } else {
    engine::Log::Error("ui",
                       "no panel manager in the scene: " + std::string(PanelNameText(openPanel)) + " is not opened");
  }
}

void MainMono::AnalyticsDayEvent() {
  PlayerData& data = PlayerData::Instance();
  // Read before the reset below, which would leave 0 to report.
  float seconds = data.GetYesterdayAplicationTime();
  data.AddYesterdayAplicationTime(0, true);
  Analytics::ProDailyLifeEvent(static_cast<int>(seconds / 60));
}

void MainMono::AnalyticsApplicationEvent() {
  float seconds = PlayerData::Instance().GetYesterdayAplicationTime();
  // Whole minutes, cut rather than rounded: 119 s reports 1.
  Analytics::ProOnceLifeEvent(static_cast<int>(seconds / 60));
}

}  // namespace game
