#pragma once
// A test in a real window: an offscreen window without vsync and the render pipeline over the
// interface pictures, frames stepped at 30 per second, clicks through SDL's own queue, pixel
// measures over drawn rectangles, and the game scene started on a fresh player record.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "support/GameSceneSandbox.h"

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = engine::Window::Open(windowSettings, error);
    ASSERT_NE(window, nullptr) << error;
    pipeline = std::make_unique<engine::RenderPipeline>();
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, std::filesystem::path(::testing::TempDir()));
    content::UpdateInterfaceSprites();
  }
  void TearDown() override {
    sandbox.Leave();
    pipeline.reset();
    window.reset();
  }
  // The game scene as the app builds it, over an empty data folder with a seeded random service.
  void StartGameScene(const content::SceneOptions& options, uint32_t seed,
                      GameSceneSandbox::Record record = GameSceneSandbox::Record::InMemory) {
    sandbox.Enter(seed, record);
    content::RegisterScenes(options);
    ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  }

  // A match the crowd bot plays, the same on every run.
  static content::SceneOptions BotPlayed() {
    content::SceneOptions options;
    options.autoplay = true;
    options.deterministic = true;
    return options;
  }

  void Frame() {
    window->PumpEvents();
    BeforeStep();
    engine::Runtime::Step(1.0f / 30);
    pipeline->Render();
  }
  // A test's own say over the world just before each step.
  virtual void BeforeStep() {}
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) Frame();
  }
  // A mouse press and release at a drawable point (SDL's window coordinates run top down), a frame after each.
  void Click(engine::Vector2 at) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(at.x);
      e.button.y = window->drawableHeight() - static_cast<int>(at.y);
      SDL_PushEvent(&e);
      Frame();
    }
  }
  void Click(engine::Rect r) { Click(r.center()); }
  static engine::Rect ScreenRect(engine::SceneObject& node) { return engine::RectOf(node).screenRect(); }

  // The rectangle's pixels, four bytes each (red, green, blue, alpha), bottom row first.
  std::vector<uint8_t> ReadRect(engine::Rect r) const {
    return window->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                              static_cast<int>(r.height));
  }
  // How many of the rectangle's pixels pass `test`, which sees each pixel's four bytes.
  template <class PixelTest>
  int Count(engine::Rect r, PixelTest test) const {
    std::vector<uint8_t> pixels = ReadRect(r);
    int n = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) n += test(&pixels[i]) ? 1 : 0;
    return n;
  }
  // The share of the rectangle's pixels that pass `test`; 0 for an empty rectangle.
  template <class PixelTest>
  float Share(engine::Rect r, PixelTest test) const {
    std::vector<uint8_t> pixels = ReadRect(r);
    int passed = 0, total = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4, ++total) passed += test(&pixels[i]) ? 1 : 0;
    return total ? static_cast<float>(passed) / static_cast<float>(total) : 0;
  }
  // The share of the rectangle's pixels within `tolerance` of `colour` in every channel.
  float ShareNear(engine::Rect r, engine::Color colour, int tolerance) const {
    const int want[3] = {static_cast<int>(colour.r * 255), static_cast<int>(colour.g * 255),
                         static_cast<int>(colour.b * 255)};
    return Share(r, [&](const uint8_t* p) {
      bool close = true;
      for (int c = 0; c < 3; ++c) close = close && std::abs(p[c] - want[c]) <= tolerance;
      return close;
    });
  }
  engine::Color PixelAt(engine::Vector2 p) const {
    auto px = window->ReadPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1);
    return engine::Color::FromBytes(px[0], px[1], px[2]);
  }
  void Save(const std::string& name) {
    std::string error;
    EXPECT_TRUE(window->SaveScreenshot(::testing::TempDir() + name, error)) << error;
  }

  // What the window opens with; a fixture may change it before SetUp.
  engine::WindowSettings windowSettings{.vsync = false};
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
  GameSceneSandbox sandbox;
};
