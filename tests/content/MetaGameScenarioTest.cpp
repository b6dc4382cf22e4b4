#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "content/GameScenes.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/host/DesktopHost.h"
#include "engine/prefs/Prefs.h"
#include "game/crowd/CollectSpawner.h"
#include "game/crowd/MemberProxy.h"
#include "game/crowd/RoleControl.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"
#include "game/ui/HomePanel.h"
#include "game/ui/InterfaceAutoPilot.h"
#include "game/ui/NewSkinPanel.h"
#include "game/ui/UIPanelManager.h"

namespace {

using game::PanelName;
using game::PlayerData;

constexpr float kFrame = 1.0f / 30;
constexpr float kMatchSeconds = 40;  // shorter than a real match, long enough for crowds and kills

// A fresh player over three days of app starts, the interface bot pressing every button: each way
// of getting a skin happens through the real screens and matches.
class MetaGameScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::filesystem::temp_directory_path() / "throng-meta-game-scenario-test";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, data);
    engine::Prefs::Open(data);
    game::BaseArchive<>::UseFolders(data, THRONG_SOURCE_ASSETS);
    game::ConfigControl::ResetForTests();
    game::PlayerData::notices.uplevel = false;
    game::PlayerData::notices.skinids.clear();
    previousClock = engine::Clock::Set(clock);
    engine::Host::Use(std::make_shared<engine::DesktopHost>(engine::DesktopHostSettings{}));
    engine::Random::InitState(12);
    engine::Application::ResetQuit();
    content::UpdateInterfaceSprites();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Host::Use(nullptr);
    engine::Prefs::Close();
    engine::Clock::Set(previousClock);
    game::ConfigControl::ResetForTests();
    std::filesystem::remove_all(data);
  }

  // Starts the app: the game scene with its loading screen, the leader steered and the buttons
  // pressed by bots.
  void Launch() {
    content::SceneOptions options;
    options.autoplay = true;
    options.pressButtons = true;
    options.deterministic = true;
    options.onMatchEnd = [this](const game::MatchRecord&) { ++matchesPlayed; };
    content::RegisterScenes(options);
    ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  }
  // Closes the app and lets the calendar move on to the next day.
  void QuitUntilTomorrow() {
    engine::Runtime::Reset();
    // A new process starts with an empty roster.
    game::PlayerManager::Instance().ResetForTests();
    game::ConfigControl::ResetForTests();
    clock->AdvanceSeconds(24 * 3600);
  }
  // Steps frames until `matches` more matches are over and the player is back home with no
  // pop-up over it, the wall clock moving with the frames.
  // With `ontoAPiece` the leader is put onto one skin piece of the first match once they lie on the
  // streets (the steering bot does not look for them).
  void PlayMatches(int matches, bool ontoAPiece = false) {
    const int target = matchesPlayed + matches;
    for (int frame = 0; frame < 30 * 90 * (matches + 1); ++frame) {
      if (game::GameScene* match = game::GameScene::Current()) match->time = kMatchSeconds;
      clock->AdvanceSeconds(kFrame);
      engine::Runtime::Step(kFrame);
      if (ontoAPiece) ontoAPiece = !StepOntoAPiece();
      WatchTheNewSkinPopup();
      game::UIPanelManager* panels = game::UIPanelManager::Instance();
      if (matchesPlayed >= target && panels && panels->PanelIsOpen(PanelName::HomePanel) && !popupOpen &&
          game::PlayerData::notices.skinids.empty() && !panels->PanelIsOpen(PanelName::SkinShopPanel))
        return;
    }
    ADD_FAILURE() << "the matches did not end at home";
  }
  bool StepOntoAPiece() {
    auto* spawner = engine::FindObjectOfType<game::CollectSpawner>();
    game::Role* leader = game::PlayerManager::Instance().LocalPlayer().get();
    if (!game::GameScene::Current() || !spawner || spawner->Count() == 0 || !leader || !leader->control) return false;
    bool placed = false;
    spawner->Foreach([&](const game::MemberPtr& piece) {
      game::MemberProxy* body = piece->Proxy();
      if (placed || !body) return;
      leader->control->SetPositionAndRotation(body->transform().position(), {0, 0, 0});
      placed = true;
    });
    return placed;
  }
  void WatchTheNewSkinPopup() {
    game::UIPanelManager* panels = game::UIPanelManager::Instance();
    auto* popup = panels ? static_cast<game::NewSkinPanel*>(panels->GetPanel(PanelName::NewSkinPanel)) : nullptr;
    const bool open = popup && panels->PanelIsOpen(PanelName::NewSkinPanel) && popup->gameObject().activeInHierarchy();
    if (open && !popupOpen) ++announced[popup->skinid()];
    popupOpen = open;
  }

  std::filesystem::path data;
  std::shared_ptr<engine::ManualWallClock> clock =
      std::make_shared<engine::ManualWallClock>(engine::LocalDateTime{2026, 6, 1, 12});
  std::shared_ptr<engine::WallClock> previousClock;
  int matchesPlayed = 0;
  bool popupOpen = false;
  std::map<int, int> announced;  // skin resource id -> times the new-skin pop-up showed it
};

bool Owns(int resid) {
  std::vector<int> owned = PlayerData::StringToListInt(PlayerData::Instance().GetBuySkinHas());
  return std::find(owned.begin(), owned.end(), resid) != owned.end();
}

TEST_F(MetaGameScenario, EveryKindOfSkinUnlocksThroughTheScreensAndIsAnnouncedOnce) {
  PlayerData& player = PlayerData::Instance();
  // Thresholds that take many real matches are set up just short, and one match crosses them:
  // one experience point short of level 5, nine of ten pieces (and the leader put onto a piece
  // in the last match), gold that the first check-in makes enough for the cheapest gold skin
  // (200). A crowd of 60 and 3 kills in one match come from play alone.
  player.SetPlayerLevel(4);
  player.SavePlayerExp(game::ConfigControl::instance()->LevelConf().GetValueById(4)->exp - 1);
  player.AddSkinColloectNum(9);
  player.SetGoldNum(150 - player.GetGoldNum(), false);

  Launch();  // day 1
  PlayMatches(2);
  QuitUntilTomorrow();
  Launch();  // day 2
  PlayMatches(1);
  QuitUntilTomorrow();
  Launch();  // day 3: the third day in a row
  PlayMatches(1, true);

  EXPECT_EQ(player.GetCheckTimes(), 3) << "one check-in a day";
  EXPECT_GE(player.GetWheelNum(), 1) << "the free wheel was spun";
  // Free skins are owned from the start and need no announcement; a bought one neither.
  for (int free : {1, 2}) {
    EXPECT_TRUE(Owns(free)) << free;
    EXPECT_EQ(announced.count(free), 0u) << free;
  }
  EXPECT_TRUE(Owns(3)) << "the cheapest gold skin was bought in the shop";
  EXPECT_EQ(announced.count(3), 0u);
  // Login days (3 in a row), level 5, a crowd of 60, 3 kills in a match, 10 pieces.
  for (int unlocked : {7, 9, 11, 13, 15}) {
    EXPECT_TRUE(Owns(unlocked)) << unlocked;
    EXPECT_EQ(announced[unlocked], 1) << "announced once: skin " << unlocked;
  }
  for (const auto& [resid, times] : announced) EXPECT_LE(times, 1) << "skin " << resid << " announced again";
}

}  // namespace
