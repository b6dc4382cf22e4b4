#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "content/GameScenes.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/ui/EndPanel.h"
#include "game/ui/InterfaceAutoPilot.h"
#include "game/ui/SettlementItem.h"
#include "game/ui/UIPanelManager.h"

using game::PanelName;

namespace {

// The real game scene in a window, clicked through with the mouse as a player would: home, Play,
// a short match under the crowd bot, the end screen, Continue, home again.
class ScreensInAWindow : public WindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
    StartGameScene(BotPlayed(), 10);
  }
  // The match is kept short, whatever its table says.
  void BeforeStep() override {
    if (game::GameScene* match = game::GameScene::Current()) match->time = kMatchSeconds;
  }
  // Frames until the panel is open and has been on screen for a moment; false after `seconds`.
  bool WaitFor(PanelName panel, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      Frame();
      if (Panels().PanelIsOpen(panel)) {
        for (int settle = 0; settle < 15; ++settle) Frame();
        return true;
      }
    }
    return false;
  }
  static game::UIPanelManager& Panels() { return *game::UIPanelManager::Instance(); }
  // The button a player would see by that name on the panel.
  engine::Rect ButtonRect(PanelName panel, const char* name) {
    engine::Button* button = game::InterfaceAutoPilot::FindButton(*Panels().GetPanel(panel), name);
    EXPECT_NE(button, nullptr) << name;
    return button ? ScreenRect(button->gameObject()) : engine::Rect{};
  }
  engine::Rect RectOf(PanelName panel, const char* path) {
    engine::Transform* node = Panels().GetPanel(panel)->transform().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? ScreenRect(node->gameObject()) : engine::Rect{};
  }

  static constexpr float kMatchSeconds = 20;
};

TEST_F(ScreensInAWindow, PlayAShortMatchSeeTheRewardsDrawnAndContinueHome) {
  ASSERT_TRUE(WaitFor(PanelName::HomePanel, 12)) << "the game opens on the home screen after its loading screen";
  const int gold = game::PlayerData::Instance().GetGoldNum();
  Click(ButtonRect(PanelName::HomePanel, "Play"));
  ASSERT_TRUE(WaitFor(PanelName::GamePanel, 2)) << "one click on Play starts the match";
  EXPECT_FALSE(Panels().PanelIsOpen(PanelName::HomePanel));

  ASSERT_TRUE(WaitFor(PanelName::EndPanel, kMatchSeconds + 5)) << "the end screen follows the match";
  auto* end = static_cast<game::EndPanel*>(Panels().GetPanel(PanelName::EndPanel));
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(Panels().PanelIsOpen(PanelName::GamePanel));
  // The headline numbers are drawn in their colours, big enough to read.
  ASSERT_NE(end->text_getgold->text(), "+0") << "the player survived a short match";
  engine::Rect goldText = RectOf(PanelName::EndPanel, "Reward/Gold");
  engine::Rect expText = RectOf(PanelName::EndPanel, "Reward/Exp");
  EXPECT_GT(goldText.height, 50);
  EXPECT_GT(ShareNear(goldText, engine::Color(1, 0.82f, 0.25f, 1), 40), 0.04f) << "gold digits";
  EXPECT_GT(ShareNear(expText, engine::Color(0.49f, 0.94f, 0.48f, 1), 40), 0.04f) << "experience digits";
  // Every row is filled.
  for (const auto& row : end->allranklist) EXPECT_NE(row->text_name->text(), "Player");
  Save("end.png");

  Click(ButtonRect(PanelName::EndPanel, "Continue"));
  ASSERT_TRUE(WaitFor(PanelName::HomePanel, 2));
  EXPECT_FALSE(Panels().PanelIsOpen(PanelName::EndPanel));
  EXPECT_GT(game::PlayerData::Instance().GetGoldNum(), gold) << "the rewards were paid";
}

}  // namespace
