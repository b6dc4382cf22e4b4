#pragma once
// Test fixture: a 540 x 960 screen with one root canvas scaled from a 1080 x 1920 reference (so one
// reference pixel is half a drawable pixel), an event system, and helpers to build elements.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kScale = 0.5f;  // drawable pixels per reference pixel

  void SetUp() override {
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
    root = engine::SceneObject::Create("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();  // 1080 x 1920, matched on width
    events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override { engine::Input::Reset(); }

  // An element under `parent` with a rectangle pinned at its centre, `size` reference pixels.
  static engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent,
                                      engine::Vector2 size = {100, 100}, engine::Vector2 position = {}) {
    engine::SceneObject* o = engine::SceneObject::Create(name, &parent->transform());
    engine::RectTransform& rt = engine::RectOf(*o);
    rt.set_sizeDelta(size);
    rt.set_anchoredPosition(position);
    return o;
  }
  static engine::Image* ImageOn(engine::SceneObject* o, std::shared_ptr<const engine::Sprite> sprite = nullptr) {
    auto* image = o->AddComponent<engine::Image>();
    image->set_sprite(std::move(sprite));
    return image;
  }
  // A sprite over a texture of its own, `size` reference pixels, with an optional nine-slice border.
  static std::shared_ptr<const engine::Sprite> MakeSprite(engine::Vector2 size, engine::Vector4 border = {},
                                                          std::shared_ptr<engine::Texture> texture = nullptr) {
    auto s = std::make_shared<engine::Sprite>();
    s->texture =
        texture ? texture : std::make_shared<engine::Texture>(static_cast<int>(size.x), static_cast<int>(size.y));
    s->size = size;
    s->border = border;
    return s;
  }
  static engine::Rect ScreenRect(engine::SceneObject* o) {
    engine::CanvasSystem::Update();
    return engine::RectOf(*o).screenRect();
  }
  // The pointer as the input layer hands it over, one frame per call.
  static void Press(engine::Vector2 at) {
    engine::Input::PointerDown(engine::Input::kMousePointer, at);
    engine::Runtime::Step(1.0f / 30);
  }
  static void MoveTo(engine::Vector2 at) {
    engine::Input::PointerMove(engine::Input::kMousePointer, at);
    engine::Runtime::Step(1.0f / 30);
  }
  static void Release(engine::Vector2 at) {
    engine::Input::PointerUp(engine::Input::kMousePointer, at);
    engine::Runtime::Step(1.0f / 30);
  }
  static void Tap(engine::Vector2 at) {
    Press(at);
    Release(at);
  }
  // The screen point of an element's centre.
  static engine::Vector2 Centre(engine::SceneObject* o) { return ScreenRect(o).center(); }

  engine::SceneObject* root = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::EventSystem* events = nullptr;
};

inline void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected, float eps = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

}  // namespace testing_support
