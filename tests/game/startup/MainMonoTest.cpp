/*
 * Checks what the game does with the player's record at start-up: whether a new day has begun,
 * which values are reset, what is reported and which panel opens. Each test prepares the record
 * and the clock, calls StartGame, which runs one frame, and then reads the record, the queued
 * events and the list of opened panels. Runtime::Reset between two starts stands for quitting the
 * game, while the stored preferences carry over. The list of openings and the event queue also run
 * on across such starts.
 */
#include "game/startup/MainMono.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataFixture.h"
#include "game/services/Analytics.h"
#include "game/ui/UIPanelManager.h"

using engine::LocalDateTime;
using engine::Prefs;
using game::MainMono;
using game::PanelName;
using game::PlayerData;

namespace {

// A panel that writes down each opening.
class RecordingPanel : public game::BasePanel {
  THRONG_COMPONENT(RecordingPanel)
 public:
  // Static because templates build the panels, so a test has no instance to hand the list to. It
  // must be set before a panel opens, as OnOpenPanel does not check for null.
  static inline std::vector<PanelName>* opened = nullptr;
  void OnOpenPanel(const game::ArgList&) override { opened->push_back(panel_name); }
};

// Starts MainMono as the first scene would, beside a panel manager whose templates record their openings.
class MainMonoTest : public PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    RecordingPanel::opened = &opened;
    for (PanelName p : {PanelName::HomePanel, PanelName::LoadingPanel}) {
      // The builder runs later, when the panel is wanted, so it captures p by value. Only these
      // two panels have a recording template.
      engine::Resources::RegisterTemplate("Prefab/" + std::string(game::PanelNameText(p)),
                                          [p](engine::SceneObject& root) {
                                            root.AddComponent<RecordingPanel>()->panel_name = p;
                                            root.SetActive(false);
                                          });
    }
    game::Analytics::ResetForTests();
  }
  void TearDown() override {
    // The list belongs to the fixture and dies with it, so the static pointer must not outlive the
    // test.
    RecordingPanel::opened = nullptr;
    game::Analytics::ResetForTests();
    PlayerDataFixture::TearDown();
  }

  // The first panel is set before the frame is stepped, since start-up depends on it: with None,
  // neither login nor install time is stored. A panel manager that already exists is reused.
  MainMono* StartGame(PanelName first) {
    if (!game::UIPanelManager::Existing()) engine::SceneObject::Create("Panels")->AddComponent<game::UIPanelManager>();
    MainMono* main = engine::SceneObject::Create("MainMono")->AddComponent<MainMono>();
    main->openPanel = first;
    engine::Runtime::Step(1.0f / 30);
    return main;
  }

  // The five daily values set to something other than 0, and two values that are never reset.
  void PlayADay() {
    // The five values all differ, so one read in place of another shows up in DailyValues.
    data.SetAdTimes(2);
    data.SetPlayGameTimes(5);
    data.SetCheck(1);
    data.SetGetGoldTimes(3);
    data.SetGoldClickTimes(4);
    data.AddCheckTimes();
    data.AddSpeedTimes(6);
    data.AddYesterdayAplicationTime(1790, true);  // 29 min 50 s
  }
  std::vector<int> DailyValues() const {
    return {data.GetAdTimes(), data.GetPlayGameTimes(), data.IsCheck() ? 1 : 0, data.GetGetGoldTimes(),
            data.GetGoldClickTimes()};
  }

  // The minutes reported under `event` so far, in order.
  static std::vector<int> Reported(const std::string& event, const std::string& key) {
    // Reads the queue of events not yet sent, which still holds them after StartGame's frame.
    // Events without parameters are skipped before the optional is read.
    std::vector<int> minutes;
    for (const auto& e : game::Analytics::PendingAppEvents()) {
      if (e.name != event || !e.params) continue;
      for (const auto& p : *e.params) {
        if (p.key == key) minutes.push_back(std::get<int32_t>(p.value));
      }
    }
    return minutes;
  }
  std::vector<int> daily() const { return Reported("pro_daily_life", "daily_time"); }
  std::vector<int> once() const { return Reported("pro_once_life", "once_time"); }

  PlayerData& data = PlayerData::Instance();
  std::vector<PanelName> opened;
};

TEST_F(MainMonoTest, WithNoFirstPanelNothingIsRecordedOrOpened) {
  PlayADay();
  MainMono* main = StartGame(PanelName::None);
  EXPECT_FALSE(Prefs::HasKey(PlayerData::key_lastlogintime));
  EXPECT_FALSE(Prefs::HasKey(PlayerData::key_install_time));
  EXPECT_EQ(DailyValues(), (std::vector<int>{2, 5, 1, 3, 4}));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(daily().empty() && once().empty());
  // The object moves out of the ordinary scene even when there is no panel to open.
  EXPECT_EQ(main->gameObject().scene()->kind(), engine::Scene::Kind::KeptAcrossLoads) << "survives scene loads";
}

TEST_F(MainMonoTest, FirstStartEverResetsNothingAndRecordsLoginAndInstall) {
  PlayADay();
  StartGame(PanelName::LoadingPanel);
  EXPECT_EQ(DailyValues(), (std::vector<int>{2, 5, 1, 3, 4})) << "no stored login reads as today";
  // 1790 s is 29.8 minutes; rounding to the nearest would give 30.
  EXPECT_EQ(once(), (std::vector<int>{29})) << "whole minutes, rounded down";
  EXPECT_TRUE(daily().empty());
  EXPECT_EQ(data.GetLastLoginTime(), "2026-03-14 21:30:00");
  EXPECT_EQ(Prefs::GetString(PlayerData::key_install_time), "2026-03-14 21:30:00");
  EXPECT_EQ(data.GetContinueLogin(), 1);
  EXPECT_EQ(opened, (std::vector<PanelName>{PanelName::LoadingPanel}));
}

TEST_F(MainMonoTest, StartJustAfterMidnightResetsExactlyTheFiveDailyValues) {
  StartGame(PanelName::HomePanel);  // the evening before
  PlayADay();
  engine::Runtime::Reset();
  // Only about two and a half hours after the first start, but on another date: the calendar day
  // decides, not 24 elapsed hours.
  clock->Set({2026, 3, 15, 0, 0, 5, 0});
  StartGame(PanelName::HomePanel);
  EXPECT_EQ(DailyValues(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(data.GetCheckTimes(), 1);
  EXPECT_EQ(data.GetSpeedTimes(), 6);
  // The evening start added no entry, as it was not a new day. The stored time is reported before
  // it is cleared to 0.
  EXPECT_EQ(daily(), (std::vector<int>{29})) << "yesterday's time, in whole minutes";
  EXPECT_EQ(data.GetYesterdayAplicationTime(), 0.0f);
  EXPECT_EQ(data.GetContinueLogin(), 2);
  EXPECT_EQ(data.GetInstallDay(), 1);
  EXPECT_EQ(opened, (std::vector<PanelName>{PanelName::HomePanel, PanelName::HomePanel}));

  PlayADay();
  engine::Runtime::Reset();
  // Almost 24 hours after the last start, yet on the same date, so the day's values stay.
  clock->Set({2026, 3, 15, 23, 59, 0, 0});
  StartGame(PanelName::HomePanel);
  EXPECT_EQ(DailyValues(), (std::vector<int>{2, 5, 1, 3, 4})) << "a second start that day resets nothing";
}

TEST_F(MainMonoTest, HandEditedLastLoginStillStartsTheGameAsANewDay) {
  PlayADay();
  // Text that cannot be read as a date counts as a new day, unlike a login that was never stored,
  // which counts as today.
  Prefs::SetString(PlayerData::key_lastlogintime, "Saturday evening");
  engine::LogCapture log;
  StartGame(PanelName::HomePanel);
  EXPECT_GE(log.CountAtLeast(engine::LogLevel::Error), 1u);
  EXPECT_EQ(DailyValues(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(data.GetCheckTimes(), 1) << "nothing earned is touched";
  EXPECT_EQ(data.GetLastLoginTime(), "2026-03-14 21:30:00") << "repaired";
  EXPECT_EQ(opened, (std::vector<PanelName>{PanelName::HomePanel}));
}

TEST_F(MainMonoTest, DamagedPreferencesAndTableStillStartTheGameAndKeepTheDamagedFiles) {
  // The store is closed while its file is overwritten, and the Open below then meets the damaged
  // file.
  Prefs::Close();
  // The explicit length keeps the zero bytes; without it the string would end at the first one,
  // after 15 characters.
  ScratchDirectory::Write(dir / "prefs.sqlite", std::string("SQLite format 3\0\x10\0garbage", 24));
  // JSON cut off inside its first entry, so the table cannot be parsed.
  const std::string truncated = "{\"dataMaps\": [{\"id\": 1, \"exp\": 9";
  WriteDeviceTable("LevelConfig", truncated);
  engine::LogCapture log;
  Prefs::Open(dir.path());
  ASSERT_FALSE(Prefs::Store().setAsideFile().empty());
  StartGame(PanelName::HomePanel);
  data.SetPlayerExp(10);
  EXPECT_EQ(opened, (std::vector<PanelName>{PanelName::HomePanel}));
  EXPECT_EQ(data.GetPlayerLevel(), 2) << "the shipped level table took over";
  EXPECT_GE(log.CountAtLeast(engine::LogLevel::Error), 2u);
  // The damaged table stays in place byte for byte, while the damaged preferences are moved to a
  // file of their own, still 24 bytes long.
  EXPECT_EQ(ScratchDirectory::Read(DeviceTable("LevelConfig")), truncated);
  EXPECT_EQ(ScratchDirectory::Read(Prefs::Store().setAsideFile()).size(), 24u);
  // Closing and opening again makes the level come from what was written to disk.
  Prefs::Close();
  Prefs::Open(dir.path());
  EXPECT_EQ(data.GetPlayerLevel(), 2) << "the fresh store keeps what was saved after the damage";
}

}  // namespace
