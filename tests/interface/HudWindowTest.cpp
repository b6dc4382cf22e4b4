/*
 * Plays the real game scene in a window until five seconds into a match, then holds the HUD's
 * texts, rectangles and drawn pixels against what they should be. SetUp settles the folders, the
 * clock and the random seed before it loads the scene, so the match starts from known values.
 * Frame moves input, game and drawing on together, and Share turns a rectangle of the drawn
 * picture into a number the test can compare with a threshold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/GameScenes.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/match/GameConfig.h"
#include "game/match/PlayerManager.h"
#include "game/ui/GamePanel.h"
#include "game/ui/UIPanelManager.h"

namespace {

// A seeded match of the real game scene in a window, started from the home screen.
class HudInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowSettings settings;
    // Game time advances by a fixed step in Frame, so waiting for the display would only slow the
    // run down.
    settings.vsync = false;
    std::string error;
    window = engine::Window::Open(settings, error);
    ASSERT_NE(window, nullptr) << error;
    pipeline = std::make_unique<engine::RenderPipeline>();
    data = std::filesystem::path(::testing::TempDir()) / "throng-hud-window";
    // A run that was cut short never reached TearDown, so its leftovers are cleared here too; an
    // old record could change how the game starts.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, data);
    game::BaseArchive<>::UseFolders(data, THRONG_SOURCE_ASSETS);
    game::ConfigControl::ResetForTests();
    content::UpdateInterfaceSprites();
    previousClock = engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::LocalDateTime{2026, 6, 1, 12}));
    engine::Random::InitState(5);
    content::SceneOptions options;
    options.autoplay = true;
    options.deterministic = true;
    // The home screen's Play opens the HUD as the match starts.
    options.pressButtons = true;
    content::RegisterScenes(options);
    ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  }
  void TearDown() override {
    // The scene's objects go first, while the pipeline and the window still exist, and the
    // pipeline goes before the window it was created after.
    engine::Runtime::Reset();
    pipeline.reset();
    window.reset();
    engine::Clock::Set(previousClock);
    std::filesystem::remove_all(data);
  }
  // A frame counts as a thirtieth of a second however long it really takes, so 150 calls are five
  // seconds of play.
  void Frame() {
    window->PumpEvents();
    engine::Runtime::Step(1.0f / 30);
    pipeline->Render();
  }
  // The share of the rectangle's pixels within `tolerance` of `colour` in every channel.
  float Share(engine::Rect r, engine::Color colour, int tolerance) {
    auto pixels = window->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                     static_cast<int>(r.height));
    int near = 0, total = 0;
    // The channels are cut to whole bytes: the pill's 0.08, 0.11 and 0.2 become 20, 28 and 51. A
    // tolerance of 45 then accepts red up to 65, green up to 73 and blue from 6 to 96.
    int want[3] = {static_cast<int>(colour.r * 255), static_cast<int>(colour.g * 255),
                   static_cast<int>(colour.b * 255)};
    for (size_t i = 0; i + 3 < pixels.size(); i += 4, ++total) {
      bool close = true;
      for (int c = 0; c < 3; ++c) close = close && std::abs(pixels[i + static_cast<size_t>(c)] - want[c]) <= tolerance;
      near += close ? 1 : 0;
    }
    // A rectangle that yields no pixels gives 0, which fails the "greater than" checks instead of
    // dividing by zero.
    return total ? static_cast<float>(near) / static_cast<float>(total) : 0;
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
  std::filesystem::path data;
  std::shared_ptr<engine::WallClock> previousClock;
};

TEST_F(HudInAWindow, TheClockAndTheLeaderboardAreDrawnWhereTheLayoutPutsThem) {
  // The loading screen, then the home screen's Play, then five seconds of the match.
  auto open = [] { return game::UIPanelManager::Instance()->GetPanel(game::PanelName::GamePanel); };
  // Stops as soon as the panel exists and gives up after 600 frames, 20 seconds of game time; the
  // null check below then reports it.
  for (int i = 0; i < 30 * 20 && !open(); ++i) Frame();
  for (int i = 0; i < 150; ++i) Frame();
  auto* hud = static_cast<game::GamePanel*>(open());
  ASSERT_NE(hud, nullptr);
  engine::Text* clock = hud->time.text_time.get();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->text(), "01:55") << "five seconds into a two-minute match";

  // The clock's digits are white on the dark pill, top centre.
  engine::Rect clockRect = engine::RectOf(clock->gameObject()).screenRect();
  // The window is 540 by 960 with y running upwards, so 270 is the middle and the top 15 percent
  // begins at 816.
  EXPECT_NEAR(clockRect.center().x, 270, 40);
  EXPECT_GT(clockRect.yMin(), 960 * 0.85f);
  float white = Share(clockRect, engine::Color::white(), 30);
  float pill = Share(clockRect, engine::Color(0.08f, 0.11f, 0.2f, 1), 45);
  EXPECT_GT(white, 0.08f) << "digits";
  EXPECT_GT(pill, 0.15f) << "the pill behind them";

  // The player's own row is filled with the player's crowd colour, top left.
  game::RankItem* own = hud->selfRank.get();
  ASSERT_NE(own, nullptr);
  const auto& player = game::PlayerManager::Instance().LocalPlayer();
  // The expected colour is looked up by the player's resID, so the check follows the table when
  // its colours change.
  engine::Color crowd = game::GameConfig::Instance()->ResCfg().at(player->resID).color;
  engine::Rect ownRect = engine::RectOf(own->gameObject()).screenRect();
  EXPECT_LT(ownRect.center().x, 540 * 0.4f);
  EXPECT_GT(ownRect.yMin(), 960 * 0.6f);
  EXPECT_GT(Share(ownRect, crowd, 40), 0.3f);
  EXPECT_EQ(own->text_playername->text(), player->Name());

  // Each top row shows a competitor's name in its crowd colour.
  for (const auto& row : hud->TopRank) {
    engine::Rect name = engine::RectOf(row->text_playername->gameObject()).screenRect();
    // Letters cover little of their rectangle, so four percent in the text's own colour is enough
    // to show that they were drawn.
    EXPECT_GT(Share(name, row->text_playername->color(), 40), 0.04f) << row->text_playername->text();
  }

  std::string error;
  EXPECT_TRUE(window->SaveScreenshot(::testing::TempDir() + "hud.png", error)) << error;
}

}  // namespace
