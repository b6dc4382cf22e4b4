#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/movement/DragSurface.h"
#include "game/movement/InputControl.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

namespace {

class DragSurfaceTest : public ::testing::Test {
 protected:
  game::InputControl* input = nullptr;
  std::vector<Vector3> sent;
  void SetUp() override {
    Input::Reset();
    engine::SceneObject* surface = engine::SceneObject::Create("touch");
    input = surface->AddComponent<game::InputControl>();
    surface->AddComponent<game::DragSurface>();
    input->SetCameraProxy(engine::SceneObject::Create("rig"));
    input->AddOnInput([this](Vector3 d) { sent.push_back(d); });
  }
  void TearDown() override { Input::Reset(); }
  static void Frame() { engine::Runtime::Step(1.0f / 30); }
};

TEST_F(DragSurfaceTest, KeysSteerLikeAFingerDraggedFromAFixedAnchor) {
  struct Case {
    std::vector<KeyCode> keys;
    Vector3 direction;
  } cases[] = {
      {{KeyCode::W}, {0, 0, 1}},
      {{KeyCode::Right}, {1, 0, 0}},
      {{KeyCode::S, KeyCode::A}, Vector3(-1, 0, -1).normalized()},
  };
  for (const Case& c : cases) {
    sent.clear();
    for (KeyCode k : c.keys) Input::SetKey(k, true);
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

}  // namespace
