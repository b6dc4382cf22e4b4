/*
 * Drives the loading, free-gold, level-up, collect-tip and collect panels through a real panel
 * manager and checks what reaches the player data, the message list and the recording host. SetUp
 * registers templates built in code; a test then opens a panel by name, runs frames or calls its
 * handlers, and reports the end of a video through the host. Home and alert panels are replaced by
 * a recorder, so a next panel and an error text are both read from one shared list of openings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RewardPanelFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/data/PlayerData.h"
#include "game/data/SkinValue.h"
#include "game/match/GameScene.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/CollectTipPanel.h"
#include "game/ui/FreecoinTips.h"
#include "game/ui/LevelUpPanel.h"
#include "game/ui/LoadingPanel.h"

using game::PanelName;

namespace {

// Records each opening with its first text argument.
class NextPanel : public game::BasePanel {
  THRONG_COMPONENT(NextPanel)
 public:
  // Static, so it outlives the panels and is shared by every recorder. SetUp clears it, or a test
  // would see the openings of the test before.
  static inline std::vector<std::string> openings;
  void OnOpenPanel(const game::ArgList& args) override {
    // A null here is recorded as an empty text, so an opening without a text argument still
    // counts.
    const std::string* first = game::ArgAt<std::string>(args, 0);
    openings.push_back(first ? *first : "");
  }
};

class InfoPanels : public RewardPanelFixture {
 protected:
  void SetUp() override {
    RewardPanelFixture::SetUp();
    NextPanel::openings.clear();
    Template(PanelName::HomePanel,
             [](engine::SceneObject& root) { root.AddComponent<NextPanel>()->panel_name = PanelName::HomePanel; });
    Template(PanelName::Alert,
             [](engine::SceneObject& root) { root.AddComponent<NextPanel>()->panel_name = PanelName::Alert; });
    Template(PanelName::LoadingPanel, [](engine::SceneObject& root) {
      auto* p = root.AddComponent<game::LoadingPanel>();
      p->panel_name = PanelName::LoadingPanel;
      p->slider = Child(root, "Bar").AddComponent<engine::Slider>();
    });
    Template(PanelName::FreecoinTips, [](engine::SceneObject& root) {
      auto* p = root.AddComponent<game::FreecoinTips>();
      p->panel_name = PanelName::FreecoinTips;
      p->okBtn = Child(root, "Watch").AddComponent<engine::Button>();
      p->text_left = Child(root, "Left").AddComponent<engine::Text>();
    });
    Template(PanelName::LevelUpPanel, [](engine::SceneObject& root) {
      auto* p = root.AddComponent<game::LevelUpPanel>();
      p->panel_name = PanelName::LevelUpPanel;
      p->text_level = Child(root, "Level").AddComponent<engine::Text>();
      p->text_peoplenum = Child(root, "People").AddComponent<engine::Text>();
    });
    Template(PanelName::CollectTipPanel, [](engine::SceneObject& root) {
      auto* p = root.AddComponent<game::CollectTipPanel>();
      p->panel_name = PanelName::CollectTipPanel;
      p->tip = Child(root, "Tip").AddComponent<engine::Text>();
      p->time = 2;
    });
    Template(PanelName::CollectPanel, [](engine::SceneObject& root) {
      root.AddComponent<game::CollectPanel>()->panel_name = PanelName::CollectPanel;
    });
  }
  template <class P>
  P* Panel(PanelName name) {
    // The cast is unchecked, so P has to be the component that the template for this name adds.
    return static_cast<P*>(manager->GetPanel(name));
  }
  game::PlayerData& data = game::PlayerData::Instance();
};

TEST_F(InfoPanels, LoadingFillsTheBarThenOpensTheNextPanelOnceAndWaitsForTheInterstitial) {
  host.loadedPlacements.insert("8_266");
  manager->OpenPanel(PanelName::LoadingPanel, {});
  auto* loading = Panel<game::LoadingPanel>(PanelName::LoadingPanel);
  ASSERT_NE(loading, nullptr);
  loading->loadingTime = 5;
  float openedAt = -1;
  while (engine::Time::time() < 8) {
    Frame();
    if (openedAt < 0 && !NextPanel::openings.empty()) openedAt = loading->t;
    if (openedAt < 0) {
      // The bar shows the time from before this frame's step: with t at 1.0 it stands at (1.0 -
      // 0.0333) / 5, about 0.193.
      EXPECT_NEAR(loading->slider->value(), (loading->t - 1.0f / 30) / 5, 1e-4f);
    }
  }
  EXPECT_EQ(NextPanel::openings, (std::vector<std::string>{"loading"})) << "once";
  EXPECT_GE(openedAt, 5.0f);
  EXPECT_LT(openedAt, 5.0f + 1.0f / 30);
  EXPECT_EQ(data.GetLoadingAdStatus(), 1);
  EXPECT_TRUE(manager->PanelIsOpen(PanelName::LoadingPanel)) << "until the interstitial reports back";
  engine::Transform& container = loading->transform().parent()->gameObject().transform();
  EXPECT_EQ(container.GetChild(container.childCount() - 1), &loading->transform())
      << "in front of the next panel, not under it";
  VideoEnds("8_266", false);
  EXPECT_FALSE(manager->PanelIsOpen(PanelName::LoadingPanel));
}

// A match scene whose arena takes as long to load as the test says.
class HeldMatchScene : public game::GameScene {
  THRONG_COMPONENT(HeldMatchScene)
 public:
  bool loaded = false;
  engine::Routine Prepare() override {
    sceneState = game::SceneState::Preparing;
    // Holds the scene in Preparing until the test sets loaded. The lambda keeps a pointer to the
    // scene, so the scene must not be destroyed while this wait is pending.
    co_await engine::WaitUntil([this] { return loaded; });
    sceneState = game::SceneState::Prepared;
  }
};

TEST_F(InfoPanels, LoadingEndsOnceTheBarIsFullAndTheMatchSceneIsReady) {
  // With 0.1 s the scene is ready first and the 0.4 s bar decides the end; with 2 s the bar is
  // full first and the scene decides. The expected times are therefore 0.4 and 2.
  for (float loadFor : {0.1f, 2.0f}) {
    SCOPED_TRACE(loadFor);
    NextPanel::openings.clear();
    engine::SceneObject* holder = engine::SceneObject::Create("Match");
    auto* match = holder->AddComponent<HeldMatchScene>();
    manager->OpenPanel(PanelName::LoadingPanel, {});
    auto* loading = Panel<game::LoadingPanel>(PanelName::LoadingPanel);
    loading->loadingTime = 0.4f;
    const float start = engine::Time::time();
    // The 5 s limit ends the loop if no panel ever opens; the upper bound on took then fails
    // instead of the test hanging.
    while (NextPanel::openings.empty() && engine::Time::time() - start < 5) {
      if (engine::Time::time() - start >= loadFor) match->loaded = true;
      Frame();
    }
    const float took = engine::Time::time() - start;
    EXPECT_GE(took, std::max(loadFor, 0.4f));
    EXPECT_LT(took, std::max(loadFor, 0.4f) + 3.0f / 30) << "opens the next panel within a frame or two";
    EXPECT_EQ(loading->slider->value(), 1.0f);
    EXPECT_FALSE(manager->PanelIsOpen(PanelName::LoadingPanel));
    // Panel and scene are both removed, so the next pass gets an empty bar and a scene that is not
    // loaded yet.
    loading->DestroyPanel();
    engine::Destroy(holder);
    Frame();
  }
}

TEST_F(InfoPanels, TheLoadingAdStatusSaysWhetherTheFirstStartShowedTheInterstitial) {
  struct Case {
    bool ready;
    int before, after;
  } cases[] = {{true, -1, 1}, {false, -1, 0}, {true, 1, 100}, {false, 0, 100}};
  for (const Case& c : cases) {
    host.loadedPlacements.clear();
    if (c.ready) host.loadedPlacements.insert("8_266");
    data.SetLoadingAdStatus(c.before);
    manager->OpenPanel(PanelName::LoadingPanel, {});
    auto* loading = Panel<game::LoadingPanel>(PanelName::LoadingPanel);
    // loadingTime is left at its default here, and 5.1 s has to cover it.
    Run(5.1f);
    EXPECT_EQ(data.GetLoadingAdStatus(), c.after) << c.ready << " " << c.before;
    EXPECT_EQ(manager->PanelIsOpen(PanelName::LoadingPanel), c.ready) << "closes itself without an interstitial";
    if (c.ready) VideoEnds("8_266", true);
    // The next case is another app start: a new loading panel.
    loading->DestroyPanel();
    Frame();
  }
}

TEST_F(InfoPanels, FreeGoldPaysFourVideosADayAndReportsWhatItPaid) {
  host.loadedPlacements.insert("8_303");
  Listen(game::MsgType::HomeHide);
  std::vector<std::string> toasts;
  for (int video = 1; video <= 5; ++video) {
    manager->OpenPanel(PanelName::FreecoinTips, {});
    auto* offer = Panel<game::FreecoinTips>(PanelName::FreecoinTips);
    ASSERT_NE(offer, nullptr);
    // The label counts down from 4 before each video: video 1 shows 5 - 1 = 4, video 4 shows 1,
    // and the refused fifth shows 0.
    std::string left = std::to_string(std::max(0, 5 - video));
    EXPECT_EQ(offer->text_left->text(), left.append("/4 left today"));
    int gold = data.GetGoldNum();
    offer->OnGetGold();
    if (video <= 4) {
      EXPECT_FALSE(offer->okBtn->interactable()) << "one video at a time";
      VideoEnds("8_303", true);
      EXPECT_EQ(data.GetGoldNum(), gold + 50);
      EXPECT_FALSE(manager->PanelIsOpen(PanelName::FreecoinTips));
    } else {
      ASSERT_FALSE(NextPanel::openings.empty()) << "the fifth video is refused";
      EXPECT_EQ(NextPanel::openings.back(), "Only 4 times per day.");
      EXPECT_EQ(data.GetGoldNum(), gold);
      // The refused offer is still open, so it is closed by hand. That gives the fifth exit event
      // and the last hide message.
      offer->CloseBtn();
    }
  }
  Frame();
  std::vector<std::string> plays = Events("game_coin_vid");
  ASSERT_EQ(plays.size(), 5u);
  // Each press is reported, also the refused one: the fifth has a click count of 5 but is marked
  // as not played.
  EXPECT_NE(plays[0].find(R"("if_play_vid", 1, "vid_clicks", 1)"), std::string::npos) << plays[0];
  EXPECT_NE(plays[4].find(R"("if_play_vid", 0, "vid_clicks", 5)"), std::string::npos) << plays[4];
  std::vector<std::string> exits = Events("game_coin_exit");
  ASSERT_EQ(exits.size(), 5u);
  EXPECT_NE(exits[0].find(R"("player_coins_gap", 50)"), std::string::npos) << exits[0];
  EXPECT_NE(exits[4].find(R"("player_coins_gap", 0)"), std::string::npos) << exits[4];
  // Five openings and five closings send one message each.
  EXPECT_EQ(messages.size(), 10u);
  EXPECT_EQ(messages[0], "HomeHide[True]");
  EXPECT_EQ(messages[1], "HomeHide[False]");
}

TEST_F(InfoPanels, FreeGoldWithoutAVideoSaysSoAndAFailedVideoPaysNothing) {
  manager->OpenPanel(PanelName::FreecoinTips, {});
  auto* offer = Panel<game::FreecoinTips>(PanelName::FreecoinTips);
  offer->OnGetGold();
  ASSERT_FALSE(NextPanel::openings.empty());
  EXPECT_EQ(NextPanel::openings.back(), "Network error,please retry.");
  host.loadedPlacements.insert("8_303");
  offer->OnGetGold();
  // Cleared so that the load call found below can only come from the end of the video, not from an
  // earlier step.
  host.calls.clear();
  VideoEnds("8_303", false);
  // A skipped video is used up like a watched one: the next press needs a new one loading.
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), R"(com.zorv.plarionAD.loadVideoAd("8_303"))"),
            host.calls.end());
  EXPECT_TRUE(offer->okBtn->interactable());
  EXPECT_TRUE(manager->PanelIsOpen(PanelName::FreecoinTips));
  // The unpaid video does not use up one of the day's four, but both presses count as clicks.
  EXPECT_EQ(data.GetGetGoldTimes(), 0);
  EXPECT_EQ(data.GetGoldClickTimes(), 2);
}

TEST_F(InfoPanels, LevelUpShowsTheLevelAndTheExtraStartingMembers) {
  Listen(game::MsgType::ShopState);
  data.SetPlayerLevel(4);
  manager->OpenPanel(PanelName::LevelUpPanel, {});
  auto* panel = Panel<game::LevelUpPanel>(PanelName::LevelUpPanel);
  EXPECT_EQ(panel->text_level->text(), "4");
  EXPECT_EQ(panel->text_peoplenum->text(), "+3");
  panel->ClosePanel();
  EXPECT_EQ(messages, (std::vector<std::string>{"ShopState[True]", "ShopState[False]"}));
}

TEST_F(InfoPanels, TheCollectTipCountsNoMorePiecesThanTheSkinNeedsAndClosesItself) {
  game::SkinValue skin;
  skin.use = 5;
  skin.tips = "Pieces {0}/{1}";
  // Seven pieces against a need of 5 are shown as 5, and a negative count as 0.
  data.AddSkinColloectNum(7);
  manager->OpenPanel(PanelName::CollectTipPanel, {skin});
  EXPECT_EQ(Panel<game::CollectTipPanel>(PanelName::CollectTipPanel)->tip->text(), "Pieces 5/5");
  EXPECT_EQ(game::CollectTipPanel::TipText(skin, -2), "Pieces 0/5");
  // The tip's time is 2, so it is still open after 1.9 s and gone after 2.1 s in all.
  Run(1.9f);
  EXPECT_TRUE(manager->PanelIsOpen(PanelName::CollectTipPanel));
  Run(0.2f);
  EXPECT_FALSE(manager->PanelIsOpen(PanelName::CollectTipPanel));
}

TEST_F(InfoPanels, TheMiniGameCentreOpensWithThePanelAndClosesWithIt) {
  manager->OpenPanel(PanelName::CollectPanel, {});
  Panel<game::CollectPanel>(PanelName::CollectPanel)->ClosePanel();
  std::vector<std::string> calls = host.Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "activity.openQelGame()"), calls.end());
  EXPECT_EQ(calls.back(), "activity.closeQelGame()");
}

}  // namespace
