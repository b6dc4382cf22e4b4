/*
 * Checks the settings, pause, credits and confirm panels in a real window, by the pixels drawn as
 * well as by the state behind them. SetUp steps the game past loading to the home panel and keeps
 * the panel manager, through which the tests reach the panels. Most buttons are invoked directly
 * through `onClick`, while the window mode and frame rate cap are clicked through SDL's queue.
 * Pixels and layout come from the last frame run, so a few frames must pass between an action and
 * its measurement.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "WindowFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/match/GameScene.h"
#include "game/services/GameSettings.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIPanelManager.h"

namespace {

// The game scene in a window, as the player meets it, over a record of its own kept in its data folder.
class SettingsInAWindow : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    content::SceneOptions options;
    options.deterministic = true;
    StartGameScene(options, 11, GameSceneSandbox::Record::InDataFolder);
    // The loading screen comes first.
    auto homeOpen = [] {
      // Fetched anew on each call, since the manager may not exist yet while the scene is loading.
      game::UIPanelManager* manager = game::UIPanelManager::Instance();
      return manager && manager->PanelIsOpen(game::PanelName::HomePanel);
    };
    // At most 360 frames, which is 12 seconds of game time at 30 steps a second; the assertion
    // below turns running out into a failure.
    for (int i = 0; i < 30 * 12 && !homeOpen(); ++i) Frame();
    panels = game::UIPanelManager::Instance();
    ASSERT_TRUE(homeOpen());
    Run(2);
  }
  // Counts frames and hides the base fixture's Run, which takes seconds: Run(2) here is two
  // frames, not sixty.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Mean colour of the middle third of an element, read back from the frame.
  engine::Color Middle(engine::SceneObject& element) {
    engine::Rect r = ScreenRect(element);
    // Staying off the outer thirds keeps edges and whatever lies behind them out of the mean. The
    // element needs at least three pixels each way, or there is nothing to average.
    std::vector<uint8_t> pixels = ReadRect({r.x + r.width / 3, r.y + r.height / 3, r.width / 3, r.height / 3});
    float sum[3] = {0, 0, 0};
    size_t n = pixels.size() / 4;
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < 3; ++c) sum[c] += pixels[i * 4 + c];
    // Byte sums become a 0 to 1 mean: 100 pixels adding up to 5100 in red average 51, which gives
    // 0.2. Alpha is not measured.
    return {sum[0] / n / 255.0f, sum[1] / n / 255.0f, sum[2] / n / 255.0f, 1};
  }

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
  // Only sound is switched; music keeps its starting state, which the check below expects to be
  // on.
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
  // Set before the 60 frames, so that the saved picture is taken with the setting on.
  game::GameSettings::SetColorBlind(true);
  Run(60);
  Save("markers.png");
  ASSERT_TRUE(game::PausePanel::PauseMatch());
  // Read once the pause holds. The next 30 frames step a full second, so a clock still running
  // would show, and exact equality is fair because nothing may change the value.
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
  // The test stops at the question: nothing is confirmed, so only the asking is checked.
  ASSERT_TRUE(panels->PanelIsOpen(game::PanelName::ConfirmPanel));
  Save("confirm.png");
}

// Clicked like the player would: the switch fills the display and the panel is laid out again on
// the new drawable, the window comes back at its size, and the cap's button steps and paces at once.
TEST_F(SettingsInAWindow, TheWindowModeAndTheFrameRateCapActAtOnce) {
  panels->OpenPanel(game::PanelName::SettingsPanel, {});
  Run(2);
  auto* settings = static_cast<game::SettingsPanel*>(panels->GetPanel(game::PanelName::SettingsPanel));
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->toggle_fullscreen.get() && settings->text_frame_rate.get());
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  // Taken before the first click, as the size the window must return to.
  const int windowed[2] = {window->drawableWidth(), window->drawableHeight()};
  engine::SceneObject& card = settings->transform().Find("Window")->gameObject();
  // Each pass is one click on the same switch, so the order relies on starting windowed.
  for (bool full : {true, false}) {
    Click(ScreenRect(settings->toggle_fullscreen->gameObject()));
    Run(2);
    EXPECT_EQ(window->drawableWidth(), full ? display.w : windowed[0]);
    EXPECT_EQ(window->drawableHeight(), full ? display.h : windowed[1]);
    // Measured again on each pass, because the new drawable moves the card.
    engine::Rect r = ScreenRect(card);
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= window->drawableWidth() && r.yMax() <= window->drawableHeight())
        << "the settings fit the " << (full ? "full screen" : "window");
  }
  engine::SceneObject& cap = settings->text_frame_rate->transform().parent()->gameObject();
  const struct {
    const char* label;
    int fps;
  } caps[] = {{"60 FPS", 60}, {"120 FPS", 120}, {"NO CAP", 0}, {"30 FPS", 30}};
  // The table follows the button's cycle: the first click must give 60 and the fourth 30, with 0
  // standing for no cap. Click already runs a frame after the release, so the result can be read
  // straight away.
  for (const auto& c : caps) {
    Click(ScreenRect(cap));
    EXPECT_EQ(settings->text_frame_rate->text(), c.label);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.fps) << c.label;
  }
}

}  // namespace
