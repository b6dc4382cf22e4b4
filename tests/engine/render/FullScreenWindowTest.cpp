#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderWindow.h"
#include "engine/core/Time.h"

namespace {

// Full screen covers the display and the picture reaches its far corners: the drawable is the
// window, not a larger surface cropped to a window of the asked-for size (which is what a display
// without a window manager gave; the test command runs these there too).
class FullScreenWindow : public ::testing::Test {
 protected:
  void Open(bool fullScreen) {
    engine::WindowSettings settings;
    settings.width = 180;
    settings.height = 320;
    settings.fullscreen = fullScreen;
    settings.vsync = false;
    std::string error;
    window = engine::Window::Open(settings, error);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    pipeline = std::make_unique<engine::RenderPipeline>();
    auto* camera = engine::SceneObject::Create("camera")->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {1, 0, 0, 1};
  }
  void TearDown() override {
    pipeline.reset();
    window.reset();
  }
  // A few frames shown, as the game draws them; the last one left in the back buffer.
  void Draw() {
    for (int i = 0; i < 3; ++i) {
      window->PumpEvents();
      pipeline->Render();
      if (i < 2) window->Present();
    }
  }
  void ExpectTheWholeDisplayDrawn() {
    EXPECT_TRUE(engine::Screen::fullScreen());
    ASSERT_EQ(window->drawableWidth(), display.w);
    ASSERT_EQ(window->drawableHeight(), display.h);
    for (int x : {0, display.w - 1}) {
      for (int y : {0, display.h - 1}) {
        auto p = window->ReadPixels(x, y, 1, 1);
        EXPECT_TRUE(p[0] > 240 && p[1] < 16 && p[2] < 16) << "at " << x << ", " << y;
      }
    }
  }

  SDL_Rect display{};
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
};

TEST_F(FullScreenWindow, OpenedFullScreenItDrawsTheWholeDisplay) {
  Open(true);
  Draw();
  ExpectTheWholeDisplayDrawn();
}

TEST_F(FullScreenWindow, SwitchedToWhileRunningItDrawsTheWholeDisplay) {
  Open(false);
  if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
    GTEST_SKIP() << "the offscreen driver's surface keeps the size it was opened at";
  }
  Draw();
  engine::Screen::set_fullScreen(true);
  Draw();
  ExpectTheWholeDisplayDrawn();
}

}  // namespace
