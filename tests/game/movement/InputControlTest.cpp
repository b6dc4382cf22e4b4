/*
 * Feeds touch drags to InputControl and checks the direction it passes to its listener and returns
 * from Forward(). The fixture uses the rig as camera proxy and records each vector the listener
 * receives in sent. A drag starts with OnBeginDrag, which sets the anchor, continues with OnDrag
 * positions measured from that anchor, and finishes with OnEndDrag.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "game/movement/InputControl.h"

using engine::Vector2;
using engine::Vector3;
using game::InputControl;

namespace {

class Drag : public ::testing::Test {
 protected:
  InputControl* input = engine::SceneObject::Create("touch")->AddComponent<InputControl>();
  engine::SceneObject* rig = engine::SceneObject::Create("rig");
  std::vector<Vector3> sent;
  void SetUp() override {
    input->SetCameraProxy(rig);
    input->AddOnInput([this](Vector3 d) { sent.push_back(d); });
  }
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Drag, DeadZoneSendsNothingButCountsAsInputting) {
  input->OnBeginDrag({100, 100});
  input->OnDrag({106, 107});  // 9.2 px from the anchor
  EXPECT_TRUE(input->Inputting());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(input->Forward(), Vector3::zero());
  input->OnEndDrag();
  EXPECT_FALSE(input->Inputting());
}

TEST_F(Drag, DirectionsFollowTheRigYawAndPitch) {
  // At 45 degrees of pitch the rig's forward is (0, -0.707, 0.707). Dropping y leaves 0.707 along
  // z without stretching it back to 1, so an equal drag right and up gives (1, 0, 0.707) before
  // normalizing.
  struct Case {
    Vector3 rigEuler;
    Vector2 drag;
    Vector3 expected;
  } cases[] = {
      {{0, 0, 0}, {0, 50}, {0, 0, 1}},                                  // screen up: the rig's forward
      {{0, 0, 0}, {50, 0}, {1, 0, 0}},                                  // screen right: the rig's right
      {{45, 0, 0}, {50, 50}, Vector3(1, 0, 0.70710678f).normalized()},  // pitch shortens screen-up
      {{0, 90, 0}, {0, 50}, {1, 0, 0}},                                 // a rig facing +x
  };
  for (const Case& c : cases) {
    // No case ends its drag; the next OnBeginDrag sets a new anchor.
    sent.clear();
    rig->transform().set_eulerAngles(c.rigEuler);
    input->OnBeginDrag({0, 0});
    input->OnDrag(c.drag);
    ASSERT_EQ(sent.size(), 1u);
    ExpectNear(sent[0], c.expected);
    EXPECT_EQ(input->Forward().y, 0.0f);
  }
}

TEST_F(Drag, TheAnchorStaysWhereTheFingerWentDown) {
  input->OnBeginDrag({0, 0});
  input->OnDrag({0, 40});
  input->OnDrag({0, -40});  // back past the start: reversed at once
  ASSERT_EQ(sent.size(), 2u);
  ExpectNear(sent[1], {0, 0, -1});
}

TEST_F(Drag, WithoutACameraTheVectorStaysOnTheScreenPlane) {
  input->SetCameraProxy(nullptr);
  input->OnBeginDrag({10, 10});
  input->OnDrag({40, 50});
  // Forward() keeps the raw pixel offset (40 - 10, 50 - 10) = (30, 40), while the listener gets it
  // divided by its length 50.
  EXPECT_EQ(input->Forward(), Vector3(30, 40, 0));
  ASSERT_EQ(sent.size(), 1u);
  ExpectNear(sent[0], {0.6f, 0.8f, 0});
}

}  // namespace
