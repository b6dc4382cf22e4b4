/*
 * Checks that keys, a controller's pad and a finger all steer through one drag path. DragSurface
 * turns them into a drag, InputControl turns the drag into a direction, and the listener added in
 * SetUp collects the directions in `sent`. A test sets the input state, steps some frames and then
 * reads the last direction or asks Inputting. Input is shared static state, so it is reset before
 * and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/movement/DragSurface.h"
#include "game/movement/InputControl.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

namespace {

// The surface fills a 540 x 960 screen behind a 100-pixel button in the middle.
class DragSurfaceTest : public ::testing::Test {
 protected:
  game::InputControl* input = nullptr;
  engine::Button* button = nullptr;
  std::vector<Vector3> sent;
  void SetUp() override {
    Input::Reset();
    engine::Screen::SetSize(540, 960);
    engine::SceneObject* root = engine::SceneObject::Create("UIRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::EventSystem>();
    // The surface is created before the button, so the button lies in front of it where the two
    // overlap.
    engine::SceneObject* surface = engine::SceneObject::Create("touch", &root->transform());
    engine::RectOf(*surface).SetAnchors({0, 0}, {1, 1});
    engine::RectOf(*surface).set_sizeDelta({0, 0});
    // The image is fully transparent but gives the surface an area that a pointer can hit.
    surface->AddComponent<engine::Image>()->set_color(engine::Color::clear());
    input = surface->AddComponent<game::InputControl>();
    surface->AddComponent<game::DragSurface>();
    engine::SceneObject* b = engine::SceneObject::Create("button", &root->transform());
    b->AddComponent<engine::Image>();
    button = b->AddComponent<engine::Button>();
    // The rig is not rotated, so up on the screen is +z in the world and right is +x.
    input->SetCameraProxy(engine::SceneObject::Create("rig"));
    input->AddOnInput([this](Vector3 d) { sent.push_back(d); });
  }
  void TearDown() override { Input::Reset(); }
  static void Frame() { engine::Runtime::Step(1.0f / 30); }
};

TEST_F(DragSurfaceTest, KeysSteerLikeAFingerDraggedFromAFixedAnchor) {
  // Directions have length one whatever the number of keys: S with A gives about (-0.707, 0,
  // -0.707), not (-1, 0, -1).
  struct Case {
    std::vector<KeyCode> keys;
    Vector3 direction;
  } cases[] = {
      {{KeyCode::W}, {0, 0, 1}},
      {{KeyCode::Right}, {1, 0, 0}},
      {{KeyCode::S, KeyCode::A}, Vector3(-1, 0, -1).normalized()},
      {{KeyCode::PadUp}, {0, 0, 1}},  // a controller's D-pad as the arrows
      {{KeyCode::PadDown, KeyCode::PadRight}, Vector3(1, 0, -1).normalized()},
      {{KeyCode::PadLeft}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    sent.clear();
    for (KeyCode k : c.keys) Input::SetKey(k, true);
    // Two frames are allowed for a press to reach the listener, and two again for the release.
    Frame();
    Frame();
    EXPECT_TRUE(input->Inputting());
    ASSERT_FALSE(sent.empty());
    EXPECT_NEAR(sent.back().x, c.direction.x, 1e-4f);
    EXPECT_NEAR(sent.back().z, c.direction.z, 1e-4f);
    for (KeyCode k : c.keys) Input::SetKey(k, false);
    Frame();
    Frame();
    EXPECT_FALSE(input->Inputting()) << "letting go lifts the virtual finger";
  }
}

TEST_F(DragSurfaceTest, AFingerTakesOverFromTheKeysAndDrivesTheSameDragPath) {
  Input::SetKey(KeyCode::W, true);
  Frame();
  Frame();
  // W is still held while the finger drags 60 pixels to the right. An x of 1 means the key adds
  // nothing, as a mix of both would give about 0.707.
  Input::PointerDown(1, {100, 100});
  Input::PointerMove(1, {160, 100});  // to the right
  Frame();
  ASSERT_FALSE(sent.empty());
  EXPECT_NEAR(sent.back().x, 1.0f, 1e-4f);
  Input::PointerUp(1, {160, 100});
  Input::SetKey(KeyCode::W, false);
  Frame();
  Frame();
  EXPECT_FALSE(input->Inputting());
}

// A panel opening over the surface switches it off mid-drag.
TEST_F(DragSurfaceTest, SwitchingTheSurfaceOffEndsItsDragAndKeysSteerOnceItIsBack) {
  auto* surface = input->GetComponent<game::DragSurface>();
  for (bool finger : {true, false}) {
    SCOPED_TRACE(finger ? "a finger's drag" : "the keys' drag");
    if (finger) {
      Input::PointerDown(1, {100, 100});
      Input::PointerMove(1, {160, 100});
    } else {
      Input::SetKey(KeyCode::W, true);
    }
    Frame();
    Frame();
    ASSERT_TRUE(input->Inputting());
    surface->set_enabled(false);
    // The drag must end within the call itself, as no frame is stepped in between.
    EXPECT_FALSE(input->Inputting());
    if (finger) {
      // The finger or key is let go while the surface is off, so nothing of the old drag may be
      // left when it returns.
      Input::PointerUp(1, {160, 100});
    } else {
      Input::SetKey(KeyCode::W, false);
    }
    Frame();
    surface->set_enabled(true);
    sent.clear();
    Input::SetKey(KeyCode::D, true);
    Frame();
    Frame();
    EXPECT_TRUE(input->Inputting());
    ASSERT_FALSE(sent.empty());
    // A leftover W would turn D into a diagonal with x near 0.707.
    EXPECT_NEAR(sent.back().x, 1.0f, 1e-4f);
    Input::SetKey(KeyCode::D, false);
    Frame();
    Frame();
  }
}

TEST_F(DragSurfaceTest, APressOnAButtonNeverSteers) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The button spans x 220 to 320 and y 430 to 530, so moving to 275 stays on it and still counts
  // as a click.
  Input::PointerDown(1, {270, 480});  // on the button
  Input::PointerMove(1, {275, 480});
  Frame();
  Input::PointerUp(1, {275, 480});
  Frame();
  EXPECT_EQ(clicks, 1);
  Input::PointerDown(1, {270, 480});
  // At x 400 the pointer is over the bare surface, but the press began on the button and the
  // surface must not take it over.
  Input::PointerMove(1, {400, 480});  // dragged far off the button
  Frame();
  EXPECT_FALSE(input->Inputting());
  EXPECT_TRUE(sent.empty());
  Input::PointerUp(1, {400, 480});
  Frame();
}

}  // namespace
