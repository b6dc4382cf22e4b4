#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/GameScenes.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/match/GameScene.h"
#include "game/ui/GameSettings.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIPanelManager.h"

namespace {

// The game scene in a window, as the player meets it.
class SettingsInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowSettings settings;
    settings.vsync = false;
    std::string error;
    window = engine::Window::Open(settings, error);
    ASSERT_NE(window, nullptr) << error;
    pipeline = std::make_unique<engine::RenderPipeline>();
    data = std::filesystem::path(::testing::TempDir()) /
           ("throng-settings-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Tests run side by side in processes of their own: each keeps its record apart.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, data);
    engine::Prefs::Open(data);
    game::BaseArchive<>::UseFolders(data, THRONG_SOURCE_ASSETS);
    game::ConfigControl::ResetForTests();
    previousClock = engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::LocalDateTime{2026, 6, 1, 12}));
    engine::Random::InitState(11);
    engine::Application::ResetQuit();
    content::SceneOptions options;
    options.deterministic = true;
    content::UpdateInterfaceSprites();
    content::RegisterScenes(options);
    ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
    // The loading screen comes first.
    auto homeOpen = [] {
      game::UIPanelManager* manager = game::UIPanelManager::Instance();
      return manager && manager->PanelIsOpen(game::PanelName::HomePanel);
    };
    for (int i = 0; i < 30 * 12 && !homeOpen(); ++i) Frame();
    panels = game::UIPanelManager::Instance();
    ASSERT_TRUE(homeOpen());
    Run(2);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Prefs::Close();
    engine::Clock::Set(previousClock);
    pipeline.reset();
    window.reset();
    std::filesystem::remove_all(data);
  }
  void Frame() {
    window->PumpEvents();
    engine::Runtime::Step(1.0f / 30);
    pipeline->Render();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Mean colour of the middle of an element, read back from the frame.
  engine::Color Middle(engine::SceneObject& element) {
    engine::Rect r = engine::RectOf(element).screenRect();
    int w = static_cast<int>(r.width / 3), h = static_cast<int>(r.height / 3);
    auto pixels = window->ReadPixels(static_cast<int>(r.x + r.width / 3), static_cast<int>(r.y + r.height / 3), w, h);
    float sum[3] = {0, 0, 0};
    size_t n = pixels.size() / 4;
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < 3; ++c) sum[c] += pixels[i * 4 + c];
    return {sum[0] / n / 255.0f, sum[1] / n / 255.0f, sum[2] / n / 255.0f, 1};
  }
  void Save(const std::string& name) {
    std::string error;
    EXPECT_TRUE(window->SaveScreenshot(::testing::TempDir() + name, error)) << error;
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
  std::filesystem::path data;
  std::shared_ptr<engine::WallClock> previousClock;
  game::UIPanelManager* panels = nullptr;
};

TEST_F(SettingsInAWindow, TheGearOpensSettingsWhoseSwitchesShowTheirState) {
  auto* home = panels->GetPanel(game::PanelName::HomePanel);
  ASSERT_NE(home, nullptr);
  engine::Transform* gear = home->transform().Find("Hide/Setting");
  ASSERT_NE(gear, nullptr);
  gear->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  Run(3);
  auto* settings = static_cast<game::SettingsPanel*>(panels->GetPanel(game::PanelName::SettingsPanel));
  ASSERT_NE(settings, nullptr);
  engine::Toggle* sound = settings->toggle_sound.get();
  ASSERT_NE(sound, nullptr);
  sound->set_isOn(false);
  Run(2);
  Save("settings.png");
  // A switched-on row is green, a switched-off one grey.
  engine::Color on = Middle(settings->toggle_music->gameObject());
  engine::Color off = Middle(sound->gameObject());
  EXPECT_GT(on.g, on.r + 0.15f) << "music on shows green";
  EXPECT_LT(std::abs(off.g - off.r), 0.1f) << "sound off shows grey";
}

TEST_F(SettingsInAWindow, AFightUnderThePausePopUpStandsStill) {
  auto* home = panels->GetPanel(game::PanelName::HomePanel);
  ASSERT_NE(home, nullptr);
  home->transform().Find("Hide/Play")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  for (int i = 0; i < 300 && !game::PausePanel::MatchRunning(); ++i) Frame();
  ASSERT_TRUE(game::PausePanel::MatchRunning());
  game::GameSettings::SetColorBlind(true);
  Run(60);
  Save("markers.png");
  ASSERT_TRUE(game::PausePanel::PauseMatch());
  float remain = game::GameScene::Current()->RemainTime();
  Run(30);
  Save("pause.png");
  EXPECT_EQ(game::GameScene::Current()->RemainTime(), remain);
  auto* pause = panels->GetPanel(game::PanelName::PausePanel);
  ASSERT_NE(pause, nullptr);
  engine::Color resume = Middle(pause->transform().Find("Window/Resume")->gameObject());
  EXPECT_GT(resume.g, resume.b + 0.2f) << "the resume button is drawn in front";
}

TEST_F(SettingsInAWindow, TheCreditsScrollAndTheResetAsksFirst) {
  panels->OpenPanel(game::PanelName::SettingsPanel, {});
  Run(2);
  auto* settings = panels->GetPanel(game::PanelName::SettingsPanel);
  ASSERT_NE(settings, nullptr);
  settings->transform().Find("Window/Credits")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  Run(3);
  auto* credits = panels->GetPanel(game::PanelName::CreditsPanel);
  ASSERT_NE(credits, nullptr);
  Save("credits.png");
  engine::Transform* viewport = credits->transform().Find("Window/Viewport");
  engine::Transform* content = credits->transform().Find("Window/Viewport/Content");
  ASSERT_TRUE(viewport && content);
  EXPECT_GT(engine::RectOf(content->gameObject()).rect().height, engine::RectOf(viewport->gameObject()).rect().height)
      << "the licences run past the window, so the view scrolls";
  credits->ClosePanel();
  settings->transform().Find("Window/Reset")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  Run(3);
  ASSERT_TRUE(panels->PanelIsOpen(game::PanelName::ConfirmPanel));
  Save("confirm.png");
}

}  // namespace
