#include "game/app/MainMono.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "game/data/PlayerData.h"
#include "game/services/Analytics.h"

namespace game {

MainMono::Services MainMono::DefaultServices() {
  return {
      [](PanelName panel) {
        engine::Log::Debug("ui", "no panel manager yet: " + std::string(PanelNameText(panel)) + " is not opened");
      },
  };
}

MainMono::Services& MainMono::services() {
  static Services current = DefaultServices();
  return current;
}

void MainMono::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void MainMono::Start() {
  if (openPanel == PanelName::None) return;
  PlayerData& data = PlayerData::Instance();
  // An unreadable last login (edited outside the game) counts as a new day: the daily allowances
  // come back, and nothing the player earned is touched.
  std::optional<engine::LocalDateTime> last =
      PlayerData::ReadStoredDate(PlayerData::key_lastlogintime, data.GetLastLoginTime());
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
  if (services().openPanel) services().openPanel(openPanel);
}

void MainMono::AnalyticsDayEvent() {
  PlayerData& data = PlayerData::Instance();
  // Read before the next line zeroes it. The report is in whole minutes, rounded down: 179 seconds
  // gives 2.
  float seconds = data.GetYesterdayAplicationTime();
  data.AddYesterdayAplicationTime(0, true);
  Analytics::ProDailyLifeEvent(static_cast<int>(seconds / 60));
}

void MainMono::AnalyticsApplicationEvent() {
  float seconds = PlayerData::Instance().GetYesterdayAplicationTime();
  Analytics::ProOnceLifeEvent(static_cast<int>(seconds / 60));
}

}  // namespace game
