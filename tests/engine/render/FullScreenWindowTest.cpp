#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "RenderWindow.h"
#include "engine/core/Time.h"

namespace {

// A window opened full screen covers the display and the picture reaches its far corner: the
// drawable is the window, not a larger surface cropped to a window of the asked-for size (which
// is what a display without a window manager gave; the test command runs this case there too).
TEST(FullScreenWindow, OpensAtTheDisplaysSizeAndDrawsToItsFarCorner) {
  engine::WindowSettings settings;
  settings.width = 180;
  settings.height = 320;
  settings.fullscreen = true;
  settings.vsync = false;
  std::string error;
  auto window = engine::Window::Open(settings, error);
  ASSERT_NE(window, nullptr) << error;
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  window->PumpEvents();
  EXPECT_TRUE(engine::Screen::fullScreen());
  ASSERT_EQ(window->drawableWidth(), display.w);
  ASSERT_EQ(window->drawableHeight(), display.h);
  engine::RenderPipeline pipeline;  // goes before the window it draws in
  auto* camera = engine::SceneObject::Create("camera")->AddComponent<engine::Camera>();
  camera->isMainCamera = true;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = {1, 0, 0, 1};
  pipeline.Render();
  for (int x : {0, display.w - 1}) {
    for (int y : {0, display.h - 1}) {
      auto p = window->ReadPixels(x, y, 1, 1);
      EXPECT_TRUE(p[0] > 240 && p[1] < 16 && p[2] < 16) << "at " << x << ", " << y;
    }
  }
}

}  // namespace
