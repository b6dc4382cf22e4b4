/*
 * Gives each test its own 180 by 320 window and pipeline, with the global RenderSettings reset
 * before and after. A test places cameras with MakeCamera, calls Render, then reads colours from
 * the window with Pixel or PixelAt and compares them with Near. Nothing here presents the frame,
 * so the reads see what Render just drew.
 */
#pragma once
// Test fixture: a small offscreen window with the render pipeline, pixel reads and PNG dumps.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

namespace testing_support {

class RenderWindow : public ::testing::Test {
 protected:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  void SetUp() override {
    engine::RenderSettings::Reset();
    engine::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    std::string error;
    window = engine::Window::Open(settings, error);
    // On failure this leaves SetUp with a null pipeline; GoogleTest then skips the test body but
    // still runs TearDown, where resetting null pointers does nothing.
    ASSERT_NE(window, nullptr) << error;
    pipeline = std::make_unique<engine::RenderPipeline>();
  }
  void TearDown() override {
    // The pipeline goes before the window it was built under, the reverse of SetUp.
    pipeline.reset();
    window.reset();
    engine::RenderSettings::Reset();
  }

  engine::Camera* MakeCamera(engine::Vector3 position, engine::Vector3 lookAt) {
    engine::SceneObject* o = engine::SceneObject::Create("camera");
    o->transform().set_position(position);
    o->transform().LookAt(lookAt);
    auto* c = o->AddComponent<engine::Camera>();
    c->isMainCamera = true;
    return c;
  }

  // Renders one frame and keeps it in the back buffer; also saves it for a look.
  void Render(const std::string& shotName = {}) {
    pipeline->Render();
    if (!shotName.empty()) {
      std::string error;
      window->SaveScreenshot(::testing::TempDir() + "throng-" + shotName + ".png", error);
    }
  }

  engine::Color Pixel(float x, float y) const {
    auto p = window->ReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1);
    return engine::Color::FromBytes(p[0], p[1], p[2], p[3]);
  }
  engine::Color PixelAt(const engine::Camera& camera, engine::Vector3 world) const {
    engine::Vector3 s = camera.WorldToScreenPoint(world);
    return Pixel(s.x, s.y);
  }
  // Compares colour only, not alpha; the default margin of 0.03 is about 7 steps out of 255.
  static bool Near(engine::Color a, engine::Color b, float eps = 0.03f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps;
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
};

}  // namespace testing_support

namespace engine {
// Lives in Color's own namespace so that argument lookup finds it when a check prints its message.
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine
