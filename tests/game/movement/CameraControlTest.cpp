/*
 * Checks where the follow camera sits, how it moves to a new distance or angle, and what it does
 * without a target. SetUp places it at rest behind a still leader, and each test changes one
 * setting and steps frames of 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/movement/CameraControl.h"

using engine::Vector3;
using game::CameraControl;

namespace {

class FollowCamera : public ::testing::Test {
 protected:
  engine::SceneObject* leader = engine::SceneObject::Create("leader");
  CameraControl* rig = engine::SceneObject::Create("rig")->AddComponent<CameraControl>();
  void SetUp() override {
    rig->pitch = -45;  // above and behind
    rig->yaw = 0;
    rig->SetTarget(leader);
    // Puts the rig at its final place at once, so that each test measures movement from rest.
    rig->SkipAnimation();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Step(0.1f);
  }
};

TEST_F(FollowCamera, SitsAboveItsTargetOnlyForANegativePitch) {
  Vector3 p = rig->transform().position();
  // With a zoom of 10 and a pitch of -45 the height is about 7.07.
  EXPECT_NEAR(p.y, 10 * std::sin(45 * engine::Mathf::Deg2Rad), 1e-4f) << "height = -zoom * sin(pitch)";
  EXPECT_LT(p.z, 0.0f) << "behind a target looking along +z";
  Vector3 view = rig->transform().forward();
  EXPECT_LT(view.y, 0.0f) << "looking down at it";
}

TEST_F(FollowCamera, ZoomingOutAcceleratesFromRestAndStopsExactlyAtTheNewDistance) {
  rig->zoom = 15;
  Vector3 start = rig->transform().position();
  Frames(1);
  EXPECT_NEAR(Vector3::Distance(start, rig->transform().position()), 1.0f * 0.1f, 1e-4f) << "10 units/s² for 0.1 s";
  Frames(1);
  // Speed grows before the move is made: 1 unit/s moves 0.1 in the first frame, 2 units/s moves
  // 0.2 in the second, 0.3 in all.
  EXPECT_NEAR(Vector3::Distance(start, rig->transform().position()), 0.1f + 0.2f, 1e-4f);
  float lastDistance = 0;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    float d = Vector3::Distance(leader->transform().position(), rig->transform().position());
    // Checked in every frame, since an overshoot that later swings back would not show in the
    // final distance.
    ASSERT_LE(d, 15.0f + 1e-4f) << "never overshoots";
    lastDistance = d;
  }
  EXPECT_NEAR(lastDistance, 15.0f, 1e-4f);
}

TEST_F(FollowCamera, TurnsAtItsAngularSpeedAndStaysPutWithoutATarget) {
  rig->yaw = 180;
  engine::Quaternion before = rig->transform().rotation();
  Frames(1);
  EXPECT_NEAR(engine::Quaternion::Angle(before, rig->transform().rotation()), 12.0f, 0.05f) << "120°/s for 0.1 s";
  rig->SetTarget(nullptr);
  Vector3 p = rig->transform().position();
  engine::Quaternion r = rig->transform().rotation();
  Frames(5);
  EXPECT_EQ(rig->transform().position(), p);
  EXPECT_EQ(rig->transform().rotation(), r);
  game::CameraParamter saved = rig->GetParamter();
  rig->SetParamter(saved);
  EXPECT_EQ(rig->yaw, 180);
  EXPECT_EQ(rig->pitch, -45);
}

}  // namespace
