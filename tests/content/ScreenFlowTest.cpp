#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/Button.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/report/MatchReporter.h"
#include "game/ui/EndPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/InterfaceAutoPilot.h"
#include "game/ui/UIPanelManager.h"
#include "support/GameSceneSandbox.h"

using game::PanelName;
using game::PlayerData;

namespace {

// A pop-up the home screen opens on a level-up, reduced to counting its openings; the back key
// closes it, and it gives the home screen back, as the real one does.
class CountingPopup : public game::BasePanel {
  THRONG_COMPONENT(CountingPopup)
 public:
  static inline int opened = 0;
  void OnOpenPanel(const game::ArgList&) override { ++opened; }
  void OnClosePanel(const game::ArgList& args) override {
    BasePanel::OnClosePanel(args);
    game::MsgCenter::Instance().SendMsg(game::MsgType::ShopState, {false});
  }
};

// The game scene as a headless run builds it, with a bot at the crowd and a bot finger on the
// screens, over a fresh player record and a desktop host whose ads fill and play at once.
class ScreenFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox.Enter(4, GameSceneSandbox::Record::InDataFolder);
    game::PlayerData::notices.uplevel = false;
    game::PlayerData::notices.skinids.clear();
    engine::Host::Use(std::make_shared<engine::DesktopHost>(engine::DesktopHostSettings{}));
    CountingPopup::opened = 0;
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Host::Use(nullptr);
    sandbox.Leave();
  }
  // Plays `matches` matches of `seconds` each through the screens; what the report would hear.
  std::vector<game::MatchRecord> Play(int matches, float seconds, const std::function<void()>& atHome = {}) {
    content::SceneOptions options;
    options.autoplay = true;
    options.pressButtons = true;
    options.matches = matches;
    options.deterministic = true;
    std::vector<game::MatchRecord> records;
    options.onMatchEnd = [&](const game::MatchRecord& r) { records.push_back(r); };
    content::RegisterScenes(options);
    engine::Resources::RegisterTemplate("Prefab/LevelUpPanel", [](engine::SceneObject& root) {
      auto* popup = root.AddComponent<CountingPopup>();
      popup->panel_name = PanelName::LevelUpPanel;
      popup->closesOnBack = true;
      root.SetActive(false);
    });
    EXPECT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
    bool homeSeen = false;
    for (int frame = 0; frame < 30 * 60 * matches && !engine::Application::quitRequested(); ++frame) {
      if (game::GameScene* match = game::GameScene::Current()) match->time = seconds;
      engine::Runtime::Step(1.0f / 30);
      game::UIPanelManager* panels = game::UIPanelManager::Instance();
      if (!homeSeen && atHome && panels && panels->PanelIsOpen(PanelName::HomePanel)) {
        homeSeen = true;
        atHome();
      }
    }
    return records;
  }

  GameSceneSandbox sandbox;
};

TEST_F(ScreenFlow, MatchesPlayedThroughTheScreensPayThePlayerRecordOnce) {
  PlayerData& player = PlayerData::Instance();
  const int gold = player.GetGoldNum();
  player.AddSpeedTimes(2);
  // A player who takes a speed boost from stock before the first match, and leaves the calendar,
  // the wheel and the shop alone: only the matches pay.
  auto records = Play(3, 15, [] {
    engine::FindObjectOfType<game::InterfaceAutoPilot>()->metaGame = false;
    auto* home = static_cast<game::HomePanel*>(game::UIPanelManager::Instance()->GetPanel(PanelName::HomePanel));
    ASSERT_NE(home, nullptr);
    home->itemSytem.speedBtn->onClick.Invoke();
  });
  ASSERT_EQ(records.size(), 3u);

  int goldPaid = 0, expPaid = 0, homecomingsWithANewLevel = 0, previousLevel = 1;
  for (const game::MatchRecord& m : records) {
    SCOPED_TRACE(goldPaid);
    const game::MatchRecord::Entry* me = nullptr;
    for (const auto& e : m.ranking) me = e.self ? &e : me;
    ASSERT_NE(me, nullptr);
    // Paid on opening the end screen and again on continuing; a dead player gets no gold.
    const bool alive = me->state == "Complate";
    EXPECT_EQ(m.goldPaid, alive ? 2 * game::EndPanel::GetGoldNumByRank(me->rank, game::RoleState::Complate) : 0);
    EXPECT_EQ(m.expPaid, (alive ? 2 : 1) * game::EndPanel::GetExpByRank(me->rank));
    goldPaid += m.goldPaid;
    expPaid += m.expPaid;
    // One pop-up announces the new level, however many levels one match paid for.
    if (m.levelAfter > previousLevel) ++homecomingsWithANewLevel;
    previousLevel = m.levelAfter;
  }
  EXPECT_EQ(player.GetGoldNum(), gold + goldPaid) << "nothing paid twice, nothing lost";
  EXPECT_EQ(game::MatchReporter::ExperienceBetween(1, 0, player.GetPlayerLevel(), player.GetPlayerExp()), expPaid);
  EXPECT_GT(homecomingsWithANewLevel, 0);
  EXPECT_EQ(CountingPopup::opened, homecomingsWithANewLevel) << "each new level shown once, on the way home";
  EXPECT_EQ(player.GetSpeedTimes(), 1) << "the boost is taken from stock once";
  EXPECT_EQ(player.GetPlayGameTimes(), 3) << "each Play counted once";
  EXPECT_GE(player.GetBestPeopleNum(), records.back().ranking.front().self ? records.back().ranking.front().score : 1);
}

}  // namespace
