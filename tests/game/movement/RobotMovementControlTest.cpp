/*
 * Steps a computer-driven crowd leader frame by frame and checks which AIState it is in, where its
 * agent is sent and how long a chase or flight lasts. The fixture lays a flat mesh under a fresh
 * CrowdWorld. Robot then builds a leader whose agent is disabled, so it stays where it was placed,
 * and a test states through SetMoving whether the agent counts as running. Time limits are checked
 * by comparing the clock with the robot's own stamps, freeRoleTime and leaderTime. Where a stamp
 * marks the start of a chase or flight, it is read one frame after the state first shows.
 */
#include "game/movement/RobotMovementControl.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/nav/PathService.h"
#include "engine/nav/Seeker.h"
#include "engine/nav/TestMeshes.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/crowd/CrowdFixture.h"
#include "game/pathing/NavMeshHelp.h"

using engine::Vector3;
using game::AIState;
using game::RobotMovementControl;

namespace {

class RobotBehaviour : public crowd_test::CrowdWorld {
 protected:
  static constexpr float kSpeed = 5;

  void SetUp() override {
    CrowdWorld::SetUp();
    engine::PathService::Instance().Clear();
    engine::NavMesh::SetActive(
        navtest::FromPolygons({{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}}, {{0, 1, 2, 3}}, {4}));
    // The helper caches its default area while it is being created, so the mesh has to be active
    // before this line.
    engine::SceneObject::Create("arena mesh")->AddComponent<game::NavMeshHelp>();
  }
  void TearDown() override {
    engine::NavMesh::SetActive(nullptr);
    engine::PathService::Instance().Clear();
  }

  // A robot whose agent is held still: `moving` says what it reports, destinations are only recorded.
  RobotMovementControl* Robot(int layer, Vector3 pos, int members) {
    engine::SceneObject* body = engine::SceneObject::Create("robot" + std::to_string(layer));
    body->AddComponent<engine::Seeker>();
    crowd_test::BuildBody(*body);
    body->set_layer(layer);
    body->transform().set_position(pos);
    auto* robot = body->AddComponent<RobotMovementControl>();
    robot->resID = kSkinB;
    robot->speed = kSpeed;
    // With equal radii a crowd 5 units away is noticed within a few frames. The test that tells
    // the two kinds of search apart shrinks pursuitRadius.
    robot->searchRadius = robot->pursuitRadius = 10;
    robot->searchInterval = 0.5f;
    // The tests below expect chases and flights to end after these two seconds, and straight legs
    // to measure 2 x kSpeed = 10 units.
    robot->pursuitTime = 2;
    robot->AddMenber(members, "run");
    robot->agent->set_enabled(false);
    return robot;
  }
  static void SetMoving(RobotMovementControl* robot, bool moving) { robot->agent->isRuning = moving; }
  static engine::SceneObject* Neutral(Vector3 pos) {
    engine::SceneObject* person = engine::SceneObject::Create("person");
    person->set_layer(20);
    person->transform().set_position(pos);
    person->AddComponent<engine::CapsuleCollider>()->set_radius(0.4f);
    return person;
  }
  // Frames until the robot is in `state`, at most `limit`; -1 when it never gets there.
  int FramesUntil(RobotMovementControl* robot, AIState state, int limit = 300) {
    // Steps before it looks, so the result is at least 1 and a state the robot leaves during that
    // first frame is not counted.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (robot->curState == state) return i;
    }
    return -1;
  }
  static float Now() { return engine::Time::time(); }
};

TEST_F(RobotBehaviour, EnablingPutsTheAgentInTransformModeAtTheRobotsSpeed) {
  RobotMovementControl* robot = Robot(22, {0, 0, 0}, 0);
  robot->set_enabled(false);  // as the roster does: built disabled, enabled when the fight starts
  robot->set_enabled(true);
  EXPECT_FALSE(robot->agent->physic);
  EXPECT_EQ(robot->agent->speed, kSpeed);
  EXPECT_EQ(robot->agent->stopDistance, robot->collider->radius());
}

// Picking a new point takes two frames: the first one that sees the agent stopped drops to None,
// and the next one enters FindPath again.
TEST_F(RobotBehaviour, WandersToRandomPointsOfTheMeshAndPicksANewOneOnceStopped) {
  RobotMovementControl* robot = Robot(22, {0, 0, 0}, 2);
  SetMoving(robot, true);
  Frames(1);
  EXPECT_EQ(robot->curState, AIState::FindPath);
  EXPECT_EQ(robot->lastState, AIState::FindPath);
  Vector3 first = robot->agent->destination;
  EXPECT_LE(std::abs(first.x), 100.0f);
  EXPECT_LE(std::abs(first.z), 100.0f);
  Frames(5);
  EXPECT_EQ(robot->curState, AIState::FindPath) << "walking on while the agent moves";
  SetMoving(robot, false);
  Frames(1);
  EXPECT_EQ(robot->curState, AIState::None);
  Frames(1);
  EXPECT_EQ(robot->curState, AIState::FindPath);
}

// The member counts decide: 3 against 1 chases, 3 against 5 and 0 against 1 flee, and equal
// counts, even 0 against 0, leave the robot wandering.
TEST_F(RobotBehaviour, ACrowdMetWhileWanderingIsChasedFledOrIgnoredByStrength) {
  struct Case {
    int own, other;
    AIState expected;
  };
  for (const Case& c : {Case{3, 3, AIState::FindPath}, Case{3, 1, AIState::Pursuit}, Case{3, 5, AIState::Avoid},
                        Case{0, 1, AIState::Avoid}, Case{0, 0, AIState::FindPath}}) {
    // Each case needs an empty world with its clock restarted. The framework has already run SetUp
    // once and will run TearDown once more after the loop, so both must tolerate being repeated.
    engine::Runtime::Reset();
    SetUp();
    RobotMovementControl* robot = Robot(22, {0, 0, 0}, c.own);
    SetMoving(robot, true);
    crowd_test::TestControl* other = Competitor(23, kSkinA, {5, 0, 0}, c.other);
    Frames(3);
    EXPECT_EQ(robot->curState, c.expected) << c.own << " against " << c.other;
    if (c.expected != AIState::FindPath) {
      EXPECT_EQ(robot->leaderRole.get(), &other->gameObject());
    }
    TearDown();
  }
}

TEST_F(RobotBehaviour, NeutralPeopleAreNoticedOnlyByThePeriodicSearch) {
  RobotMovementControl* robot = Robot(22, {0, 0, 0}, 1);
  SetMoving(robot, true);
  // The next periodic search is due once the clock passes 0.2 + 0.5 = 0.7 s, and the checks below
  // allow it until 0.75 s.
  robot->freeRoleTime = 0.2f;  // a periodic search just happened
  engine::SceneObject* person = Neutral({3, 0, 0});
  int frames = FramesUntil(robot, AIState::FreeRole);
  ASSERT_GT(frames, 0);
  EXPECT_GT(Now(), 0.2f + robot->searchInterval);
  EXPECT_LT(Now(), 0.2f + robot->searchInterval + 0.05f);
  EXPECT_EQ(robot->freeRole.get(), person);
  // The state changes one frame before the destination follows it, hence the extra step.
  Frames(1);
  EXPECT_EQ(robot->agent->destination, person->transform().position()) << "chasing the person";
}

TEST_F(RobotBehaviour, OnlyThePeriodicSearchReachesSearchRadius) {
  RobotMovementControl* robot = Robot(22, {0, 0, 0}, 3);
  // The competitor stands 6 units away, between this radius of 2 and the searchRadius of 10, so
  // only the wider search can find it.
  robot->pursuitRadius = 2;
  SetMoving(robot, true);
  Competitor(23, kSkinA, {6, 0, 0}, 1);
  robot->freeRoleTime = 0.2f;
  Frames(5);
  EXPECT_EQ(robot->curState, AIState::FindPath) << "6 units away: beyond the radius between periodic searches";
  EXPECT_GT(FramesUntil(robot, AIState::Pursuit), 0);
  EXPECT_GT(Now(), 0.2f + robot->searchInterval);
}

// Runs the same chase twice. Left alone, it lasts just over the 0.5 s interval; when the person
// changes layer, it ends on the very next frame.
TEST_F(RobotBehaviour, AChaseOfAPersonEndsAfterTheIntervalOrWhenSomeoneConvertsIt) {
  for (bool converted : {false, true}) {
    engine::Runtime::Reset();
    SetUp();
    RobotMovementControl* robot = Robot(22, {0, 0, 0}, 1);
    SetMoving(robot, true);
    engine::SceneObject* person = Neutral({3, 0, 0});
    ASSERT_GT(FramesUntil(robot, AIState::FreeRole), 0);
    Frames(1);
    const float entered = robot->freeRoleTime;
    if (converted) person->set_layer(21);
    int frames = FramesUntil(robot, AIState::None);
    if (converted) {
      EXPECT_EQ(frames, 1);
    } else {
      EXPECT_GT(Now(), entered + robot->searchInterval);
      EXPECT_LT(Now(), entered + robot->searchInterval + 0.05f);
    }
    const float gaveUp = Now();
    // Because the stamp moves to the moment of giving up, the person still standing 3 units away
    // is not picked up again at once.
    EXPECT_EQ(robot->freeRoleTime, gaveUp) << "giving up restarts the search period";
    if (!converted) {
      ASSERT_GT(FramesUntil(robot, AIState::FreeRole), 0);
      EXPECT_GT(Now(), gaveUp + robot->searchInterval) << "no periodic search sooner than an interval later";
    }
    TearDown();
  }
}

TEST_F(RobotBehaviour, APursuitEndsOnTheFrameAfterTheChasedLeaderDies) {
  RobotMovementControl* robot = Robot(22, {0, 0, 0}, 3);
  SetMoving(robot, true);
  crowd_test::TestControl* weaker = Competitor(23, kSkinA, {5, 0, 0}, 1);
  ASSERT_GT(FramesUntil(robot, AIState::Pursuit), 0);
  Frames(1);
  EXPECT_EQ(robot->agent->destination, weaker->transform().position());
  // Deactivating the object stands for the leader's death; the robot has to drop its target on the
  // next frame instead of running out the two seconds.
  weaker->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(robot->curState, AIState::None);
}

TEST_F(RobotBehaviour, AChaseThatReachesItsPointRunsOnStraightTwoSecondsOfSpeed) {
  RobotMovementControl* robot = Robot(22, {0, 0, 0}, 3);
  SetMoving(robot, true);
  crowd_test::TestControl* weaker = Competitor(23, kSkinA, {5, 0, 0}, 1);
  ASSERT_GT(FramesUntil(robot, AIState::Pursuit), 0);
  Frames(1);
  // Moved sideways from the old chase point before the agent reports a stop, so the checks can
  // tell the leader's current direction, +z, from the earlier one, +x.
  weaker->transform().set_position({0, 0, 8});
  SetMoving(robot, false);
  Frames(1);
  EXPECT_EQ(robot->curState, AIState::PursuitAfter);
  Frames(1);
  const float entered = robot->leaderTime;
  Vector3 aim = robot->agent->destination - robot->transform().position();
  EXPECT_NEAR(aim.magnitude(), 2 * kSpeed, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(aim, {0, 0, 1}), 0, 1e-3f) << "towards where the chased leader is now";
  // Reporting movement again leaves the two-second limit as what ends the run.
  SetMoving(robot, true);
  FramesUntil(robot, AIState::None);
  EXPECT_GT(Now(), entered + 2);
  EXPECT_LT(Now(), entered + 2 + 0.05f);
}

// The leader stays 5 units away, well within both radii, and the agent keeps reporting movement,
// so it is elapsed time that ends this chase.
TEST_F(RobotBehaviour, AChaseGivesUpAfterPursuitTime) {
  RobotMovementControl* robot = Robot(22, {0, 0, 0}, 3);
  SetMoving(robot, true);
  Competitor(23, kSkinA, {5, 0, 0}, 1);
  ASSERT_GT(FramesUntil(robot, AIState::Pursuit), 0);
  Frames(1);
  const float entered = robot->leaderTime;
  FramesUntil(robot, AIState::None);
  EXPECT_GT(Now(), entered + 2);
  EXPECT_LT(Now(), entered + 2 + 0.05f);
}

TEST_F(RobotBehaviour, AFlightLegPointsAwayTwoSecondsOfSpeedAndANewOneStartsWhenItIsReached) {
  RobotMovementControl* robot = Robot(22, {0, 0, 0}, 1);
  SetMoving(robot, true);
  Competitor(23, kSkinA, {0, 0, 5}, 4);  // ahead of the robot, which faces +z
  ASSERT_GT(FramesUntil(robot, AIState::Avoid), 0);
  Frames(1);
  const float entered = robot->leaderTime;
  Vector3 leg = robot->agent->destination - robot->transform().position();
  EXPECT_NEAR(leg.magnitude(), 2 * kSpeed, 1e-3f);
  // Vector3::Angle folds its result into 0 to 180, so a leg turned 269 degrees reads as 91. That
  // is why a lower bound of 90 covers the whole range.
  EXPECT_GE(Vector3::Angle(leg, robot->transform().forward()), 90 - 1e-3f) << "between 90 and 269 degrees off ahead";
  Frames(3);
  EXPECT_EQ(robot->agent->destination - robot->transform().position(), leg) << "no new leg while running one";
  int legs = 0;
  for (int i = 0; i < 10; ++i) {
    // Set again in every round so that each frame finds the current leg finished.
    SetMoving(robot, false);
    Vector3 before = robot->agent->destination;
    Frames(1);
    // Adds 1 when the frame changed the destination. Asking for 8 of 10 leaves room for a random
    // direction that repeats the one before.
    legs += robot->agent->destination != before;
  }
  EXPECT_GE(legs, 8) << "each reached leg gets a fresh direction";
  FramesUntil(robot, AIState::None);
  // Counted from the start of the flight: the fresh legs in between do not extend it.
  EXPECT_GT(Now(), entered + 2);
  EXPECT_LT(Now(), entered + 2 + 0.05f);
}

}  // namespace
