#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "content/ui/AdOverlay.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPanelManager.h"
#include "support/ShownWhole.h"

namespace {

// The game in a window, at its home screen.
class WindowShapes : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    content::SceneOptions options;
    options.deterministic = true;
    StartGameScene(options, 5);
    for (int i = 0; i < 30 * 12 && !HomeOpen(); ++i) Frame();
    ASSERT_TRUE(HomeOpen());
    panels = game::UIPanelManager::Instance();
  }
  static bool HomeOpen() {
    game::UIPanelManager* manager = game::UIPanelManager::Instance();
    return manager && manager->PanelIsOpen(game::PanelName::HomePanel);
  }
  engine::SceneObject& Home() { return panels->GetPanel(game::PanelName::HomePanel)->gameObject(); }

  game::UIPanelManager* panels = nullptr;
};

// The player resizes the window through phones, a tablet, landscape monitors and an ultra-wide one:
// each resize lays the interface out again on the new drawable, and the home screen and the
// settings over it (hidden through the resizes before) are shown whole on every shape.
TEST_F(WindowShapes, EveryResizeLaysTheHomeScreenAndTheSettingsOutAgainToFit) {
  const struct {
    int width, height;
  } sizes[] = {{540, 960}, {720, 1280}, {768, 1024}, {1280, 720}, {1920, 1080}, {2560, 1080}};
  for (const auto& size : sizes) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), size.width, size.height);
    Frame();
    const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) + ": ";
    ASSERT_EQ(engine::Screen::width(), size.width) << where << "the layout follows the drawable";
    ASSERT_EQ(engine::Screen::height(), size.height);
    ExpectShownWhole(Home(), where + "home: ");
    panels->OpenPanel(game::PanelName::SettingsPanel, {});
    Frame();
    ExpectShownWhole(panels->GetPanel(game::PanelName::SettingsPanel)->gameObject(), where + "settings: ");
    panels->TryClosePanel(game::PanelName::SettingsPanel, {});
    Frame();
  }
}

// A window opened in landscape draws the whole home screen inside it; the picture is the README's.
class LandscapeWindow : public WindowShapes {
 protected:
  void SetUp() override {
    windowSettings.width = 1280;
    windowSettings.height = 720;
    WindowShapes::SetUp();
  }
};

TEST_F(LandscapeWindow, TheHomeScreenIsDrawnWholeInsideTheWindow) {
  Run(1);
  Save("home-landscape.png");
  ExpectShownWhole(Home(), "1280x720: home: ");
  engine::Transform* play = Home().transform().Find("Hide/Play");
  ASSERT_NE(play, nullptr);
  engine::Rect r = ScreenRect(play->gameObject());
  EXPECT_GT(ShareNear({r.x + r.width / 4, r.y + r.height / 4, r.width / 2, r.height / 4}, {0.36f, 0.76f, 0.3f, 1}, 60),
            0.5f)
      << "the green play button is drawn where it is laid out";
}

// The sample ad over the home screen in landscape: its card shows whole, and is drawn there.
TEST_F(LandscapeWindow, TheSampleAdFitsInsideTheWindow) {
  content::RegisterAdOverlay();
  content::OverlayAdViewer viewer;
  viewer.Show(engine::AdKind::Video, "8_300", [](engine::AdOutcome) {});
  Run(0.1f);
  auto* overlay = engine::FindObjectOfType<content::AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  ExpectShownWhole(overlay->gameObject(), "1280x720: ad: ");
  Save("ad-overlay-landscape.png");
  engine::Rect close = ScreenRect(overlay->closeButton->gameObject());
  EXPECT_GT(Share(close, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 300; }), 0.3f)
      << "the skip button is drawn where it is laid out, inside the window";
}

}  // namespace
