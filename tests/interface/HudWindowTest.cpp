#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "content/GameScenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/PlayerManager.h"
#include "game/roster/GameConfig.h"
#include "game/ui/GamePanel.h"
#include "game/ui/UIPanelManager.h"

namespace {

// A seeded match of the real game scene in a window, started from the home screen.
class HudInAWindow : public WindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
    content::SceneOptions options = BotPlayed();
    // The home screen's Play opens the HUD as the match starts.
    options.pressButtons = true;
    StartGameScene(options, 5);
  }
};

TEST_F(HudInAWindow, TheClockAndTheLeaderboardAreDrawnWhereTheLayoutPutsThem) {
  // The loading screen, then the home screen's Play, then five seconds of the match.
  auto open = [] { return game::UIPanelManager::Instance()->GetPanel(game::PanelName::GamePanel); };
  for (int i = 0; i < 30 * 20 && !open(); ++i) Frame();
  for (int i = 0; i < 150; ++i) Frame();
  auto* hud = static_cast<game::GamePanel*>(open());
  ASSERT_NE(hud, nullptr);
  engine::Text* clock = hud->time.text_time.get();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->text(), "01:55") << "five seconds into a two-minute match";

  // The clock's digits are white on the dark pill, top centre.
  engine::Rect clockRect = engine::RectOf(clock->gameObject()).screenRect();
  EXPECT_NEAR(clockRect.center().x, 270, 40);
  EXPECT_GT(clockRect.yMin(), 960 * 0.85f);
  float white = ShareNear(clockRect, engine::Color::white(), 30);
  float pill = ShareNear(clockRect, engine::Color(0.08f, 0.11f, 0.2f, 1), 45);
  EXPECT_GT(white, 0.08f) << "digits";
  EXPECT_GT(pill, 0.15f) << "the pill behind them";

  // The player's row is filled with the player's crowd colour, top left: among the top rows when
  // the player ranks there (the own row below them then stays hidden), else the own row.
  const auto& player = game::PlayerManager::Instance().LocalPlayer();
  const bool top = player->Rank() <= static_cast<int>(hud->TopRank.size());
  EXPECT_EQ(hud->selfRank->gameObject().activeSelf(), !top);
  game::RankItem* own = top ? hud->TopRank[static_cast<size_t>(player->Rank() - 1)].get() : hud->selfRank.get();
  ASSERT_NE(own, nullptr);
  engine::Color crowd = game::GameConfig::Instance()->ResCfg().at(player->resID).color;
  engine::Rect ownRect = engine::RectOf(own->gameObject()).screenRect();
  EXPECT_LT(ownRect.center().x, 540 * 0.4f);
  EXPECT_GT(ownRect.yMin(), 960 * 0.6f);
  EXPECT_GT(ShareNear(ownRect, crowd, 40), 0.3f);
  EXPECT_EQ(own->text_playername->text(), player->Name());

  // Each rival's top row shows its name in its crowd colour.
  for (const auto& row : hud->TopRank) {
    if (row.get() == own) continue;
    engine::Rect name = engine::RectOf(row->text_playername->gameObject()).screenRect();
    EXPECT_GT(ShareNear(name, row->text_playername->color(), 40), 0.04f) << row->text_playername->text();
  }

  Save("hud.png");
}

}  // namespace
