/*
 * Checks how the player's leader turns drags into movement: InputControl supplies the direction,
 * PlayerMovementControl turns towards it and runs forward, and the animation shows whether it is
 * running or idle. Holding the finger down keeps it running, and after the lift it runs on until
 * it faces the last heading. It also stays on the walkable mesh while running and passes its
 * position to its crowd. Touch input and camera rig are created before the player, which connects
 * to them when it is enabled.
 */
#include "game/movement/PlayerMovementControl.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/nav/PathService.h"
#include "engine/nav/TestMeshes.h"
#include "game/crowd/CrowdFixture.h"
#include "game/movement/CameraControl.h"
#include "game/movement/InputControl.h"

using engine::Vector3;
using game::InputControl;
using game::PlayerMovementControl;

namespace {

class PlayerSteering : public crowd_test::CrowdWorld {
 protected:
  InputControl* input = nullptr;
  PlayerMovementControl* player = nullptr;
  engine::Animation* clips = nullptr;

  void SetUp() override {
    CrowdWorld::SetUp();
    engine::PathService::Instance().Clear();
    // Walkable ground: x and z from -50 to 50.
    engine::NavMesh::SetActive(
        navtest::FromPolygons({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {{0, 1, 2, 3}}, {4}));
    input = engine::SceneObject::Create("touch")->AddComponent<InputControl>();
    auto* rig = engine::SceneObject::Create("rig")->AddComponent<game::CameraControl>();
    rig->transform().set_rotation(engine::Quaternion::identity());  // screen up is world +z
    engine::SceneObject* body = engine::SceneObject::Create("loaclPlayer");
    crowd_test::BuildBody(*body);
    body->set_layer(21);
    clips = body->AddComponent<engine::Animation>();
    // Both clips are added before the player component, and Running() and Idle() tell its state by
    // which of them plays.
    for (const char* name : {"idle", "run"}) clips->AddClip(std::make_shared<engine::AnimationClip>(name), name);
    player = body->AddComponent<PlayerMovementControl>();
    // At 30 frames per second this is 0.2 units of running and, with the angle speed below, 6
    // degrees of turning per frame.
    player->speed = 6;
    player->angleSpeed = 180;
  }
  void TearDown() override {
    engine::NavMesh::SetActive(nullptr);
    engine::PathService::Instance().Clear();
  }
  Vector3 Position() const { return player->transform().position(); }
  bool Running() const { return clips->IsPlaying("run"); }
  bool Idle() const { return clips->IsPlaying("idle"); }
};

TEST_F(PlayerSteering, EnablingTakesOverTheDragAndTheLeadersOwnAgent) {
  EXPECT_TRUE(player->vibrator);
  EXPECT_EQ(input->CameraProxy(), &game::CameraControl::Instance()->gameObject());
  EXPECT_FALSE(player->agent->enabled()) << "steered directly, never along a path";
  input->OnBeginDrag({0, 0});
  input->OnDrag({50, 0});
  EXPECT_NEAR(Vector3::Angle(player->targetRotation * Vector3::forward(), {1, 0, 0}), 0, 1e-3f);
  player->set_enabled(false);
  // Copied after disabling, so the opposite drag that follows would show up as a difference.
  engine::Quaternion kept = player->targetRotation;
  input->OnDrag({0, -50});
  EXPECT_EQ(player->targetRotation, kept) << "a disabled leader no longer hears the drag";
}

TEST_F(PlayerSteering, HoldingTheFingerStillRunsStraightAheadUntilItLifts) {
  Frames(2);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Position(), Vector3::zero());
  // A press without movement gives no new direction, so the leader keeps its initial heading along
  // +z and covers 30 x 0.2 = 6 units.
  input->OnBeginDrag({200, 300});
  Frames(30);
  EXPECT_TRUE(Running());
  EXPECT_NEAR(Position().z, 6, 1e-3f) << "one second at full speed from the first frame";
  EXPECT_NEAR(Position().x, 0, 1e-4f);
  input->OnEndDrag();
  Vector3 lifted = Position();
  Frames(1);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Position(), lifted) << "stops in the first frame after the lift";
}

TEST_F(PlayerSteering, ADragBehindReleasedAtOnceRunsAnArcUntilItFacesTheNewHeading) {
  Frames(1);
  input->OnBeginDrag({0, 0});
  input->OnDrag({0, -50});  // screen down: behind the leader
  input->OnEndDrag();
  int running = 0;
  // The first pass runs unconditionally because the run clip starts only once a frame has been
  // stepped; the limit of 60 ends the loop should the leader never stop.
  for (int frame = 0; frame < 60 && (frame == 0 || Running()); ++frame) {
    Frames(1);
    running += Running();
  }
  EXPECT_EQ(running, 30) << "180 degrees at 180 degrees/s";
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(Vector3::Angle(player->transform().forward(), {0, 0, -1}), 0, 0.1f);
  // It moves 6 units while turning half a circle, which leaves it roughly 3.8 units to the side.
  EXPECT_GT(std::abs(Position().x), 1.0f) << "an arc, not a turn on the spot";
  Vector3 stopped = Position();
  Frames(5);
  EXPECT_EQ(Position(), stopped);
}

TEST_F(PlayerSteering, ALeaderOffTheWalkableAreaIsPulledBackInItsNextRunningFrame) {
  player->transform().set_position({70, 0, 0});
  Frames(3);
  EXPECT_EQ(Position(), Vector3(70, 0, 0)) << "idle frames leave it where it is";
  input->OnBeginDrag({0, 0});
  Frames(1);
  // The pull back to the mesh edge at x = 50 happens in the same frame as the first 0.2 units of
  // running along z.
  EXPECT_NEAR(Position().x, 50, 1e-3f);
  EXPECT_NEAR(Position().z, 0.2f, 1e-3f);
}

TEST_F(PlayerSteering, MembersAreToldWhereTheLeaderIsInIdleFramesToo) {
  player->resID = kSkinA;
  player->AddMenber(3, "idle");
  player->Begin();
  Frames(3);
  player->transform().set_position({4, 0, 2});
  Frames(1);
  EXPECT_TRUE(Idle());
  int told = 0;
  player->Foreach([&](const game::MemberPtr& m) {
    if (!m->Enabled()) return;
    EXPECT_EQ(m->targetPos, Vector3(4, 0, 2));
    ++told;
  });
  // Counting the enabled members makes sure that the comparison above ran for three of them and
  // was not skipped.
  EXPECT_EQ(told, 3);
}

}  // namespace
