#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/GameScenes.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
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
class ScreensInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowSettings settings;
    settings.vsync = false;
    std::string error;
    window = engine::Window::Open(settings, error);
    ASSERT_NE(window, nullptr) << error;
    pipeline = std::make_unique<engine::RenderPipeline>();
    data = std::filesystem::path(::testing::TempDir()) / "throng-screens-window";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, data);
    game::BaseArchive<>::UseFolders(data, THRONG_SOURCE_ASSETS);
    game::ConfigControl::ResetForTests();
    content::UpdateInterfaceSprites();
    previousClock = engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::LocalDateTime{2026, 6, 1, 12}));
    engine::Random::InitState(9);
    content::SceneOptions options;
    options.autoplay = true;
    options.deterministic = true;
    content::RegisterScenes(options);
    ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    pipeline.reset();
    window.reset();
    engine::Clock::Set(previousClock);
    std::filesystem::remove_all(data);
  }
  void Frame() {
    window->PumpEvents();
    if (game::GameScene* match = game::GameScene::Current()) match->time = kMatchSeconds;
    engine::Runtime::Step(1.0f / 30);
    pipeline->Render();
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
    return button ? engine::RectOf(button->gameObject()).screenRect() : engine::Rect{};
  }
  engine::Rect RectOf(PanelName panel, const char* path) {
    engine::Transform* node = Panels().GetPanel(panel)->transform().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? engine::RectOf(node->gameObject()).screenRect() : engine::Rect{};
  }
  // A mouse press and release at the middle of a drawable rectangle (SDL's window coordinates run top down).
  void Click(engine::Rect r) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(r.x + r.width / 2);
      e.button.y = window->drawableHeight() - static_cast<int>(r.y + r.height / 2);
      SDL_PushEvent(&e);
      Frame();
    }
  }
  // The share of the rectangle's pixels within `tolerance` of `colour` in every channel.
  float Share(engine::Rect r, engine::Color colour, int tolerance) {
    auto pixels = window->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                     static_cast<int>(r.height));
    int near = 0, total = 0;
    const int want[3] = {static_cast<int>(colour.r * 255), static_cast<int>(colour.g * 255),
                         static_cast<int>(colour.b * 255)};
    for (size_t i = 0; i + 3 < pixels.size(); i += 4, ++total) {
      bool close = true;
      for (int c = 0; c < 3; ++c) close = close && std::abs(pixels[i + static_cast<size_t>(c)] - want[c]) <= tolerance;
      near += close ? 1 : 0;
    }
    return total ? static_cast<float>(near) / static_cast<float>(total) : 0;
  }

  static constexpr float kMatchSeconds = 20;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
  std::filesystem::path data;
  std::shared_ptr<engine::WallClock> previousClock;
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
  EXPECT_GT(Share(goldText, engine::Color(1, 0.82f, 0.25f, 1), 40), 0.04f) << "gold digits";
  EXPECT_GT(Share(expText, engine::Color(0.49f, 0.94f, 0.48f, 1), 40), 0.04f) << "experience digits";
  // Every row is filled.
  for (const auto& row : end->allranklist) EXPECT_NE(row->text_name->text(), "Player");
  std::string error;
  EXPECT_TRUE(window->SaveScreenshot(::testing::TempDir() + "end.png", error)) << error;

  Click(ButtonRect(PanelName::EndPanel, "Continue"));
  ASSERT_TRUE(WaitFor(PanelName::HomePanel, 2));
  EXPECT_FALSE(Panels().PanelIsOpen(PanelName::EndPanel));
  EXPECT_GT(game::PlayerData::Instance().GetGoldNum(), gold) << "the rewards were paid";
}

}  // namespace
