/*
 * Checks how an agent turns destinations into path requests and then walks the path, either by
 * moving its transform or, with physic set, by driving a rigidbody's velocity. SetDestination
 * sends a request that completes during a following Step. Destinations set meanwhile wait, and the
 * newest is requested once the pending one finishes, even if that one failed. Tests therefore
 * alternate between setting destinations and stepping, and watch PathService's shared request
 * counter, the agent's curPath and its pose. The fixture clears that service and swaps the active
 * mesh around every test, since both are global.
 */
#include "game/pathing/NavAgent.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/PathService.h"
#include "engine/nav/TestMeshes.h"

using engine::PathService;
using engine::Quaternion;
using engine::Vector3;
using game::NavAgent;

namespace {

// One frame at 30 per second. The expected numbers below are rates divided by 30, such as 300
// degrees a second giving 10 degrees.
constexpr float kDt = 1.0f / 30;

std::shared_ptr<engine::NavMesh> OpenGround() {
  return navtest::FromPolygons({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {{0, 1, 2, 3}}, {4});
}

class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PathService::Instance().Clear();
    engine::NavMesh::SetActive(OpenGround());
  }
  void TearDown() override {
    engine::NavMesh::SetActive(nullptr);
    PathService::Instance().Clear();
  }
  NavAgent* Make(Vector3 position, bool physic) {
    engine::SceneObject* o = engine::SceneObject::Create("member");
    o->transform().set_position(position);
    // Added before the agent, which reports an error and does not move when its object has no
    // Seeker.
    o->AddComponent<engine::Seeker>();
    if (physic) {
      auto* rb = o->AddComponent<engine::Rigidbody>();
      rb->set_useGravity(false);
      rb->set_constraints(116);
    }
    auto* agent = o->AddComponent<NavAgent>();
    agent->physic = physic;
    return agent;
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kDt);
  }
  static Vector3 Position(NavAgent* a) { return a->transform().position(); }
  static float Yaw(NavAgent* a) { return a->transform().eulerAngles().y; }
};

}  // namespace

// Three calls and three frames must still give a single log entry, so a misconfigured agent does
// not flood the log.
TEST_F(NavAgentTest, AnAgentWithoutASeekerSaysSoOnceAndStaysPut) {
  auto* agent = engine::SceneObject::Create("lost")->AddComponent<NavAgent>();
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) agent->SetDestination({10, 0, 0});
  Step(3);
  EXPECT_EQ(log.Count("NavAgent on lost has no Seeker"), 1u);
  EXPECT_EQ(Position(agent), Vector3::zero());
}

TEST_F(NavAgentTest, FiveDestinationsDuringARequestMakeOneFurtherRequestToTheFifth) {
  NavAgent* agent = Make({0, 0, 0}, false);
  Step();
  // A reference to the live counters, so later reads see new requests without fetching it again;
  // the value to compare with is copied into requested.
  const auto& stats = PathService::Instance().stats();
  agent->SetDestination({10, 0, 0});
  int64_t requested = stats.requested;
  for (int k = 1; k <= 5; ++k) agent->SetDestination({0, 0, 2.0f * k});
  EXPECT_EQ(stats.requested, requested) << "nothing more leaves while one is in flight";
  EXPECT_TRUE(agent->wait);

  // The first request completes in this frame and the waiting destination leaves in the same one.
  // Of z = 2, 4, 6, 8 and 10 only the last is sent.
  Step();
  EXPECT_EQ(stats.requested, requested + 1);
  EXPECT_EQ(agent->seeker->pendingEnd(), Vector3(0, 0, 10));
  Step(3);
  EXPECT_EQ(stats.requested, requested + 1);
  ASSERT_NE(agent->curPath, nullptr);
  EXPECT_LT(Vector3::Distance(agent->curPath->vectorPath.back(), {0, 0, 10}), 0.02f);
}

TEST_F(NavAgentTest, TransformModeLandsExactlyOnTheLastWaypointAndStopsTheFrameAfter) {
  NavAgent* agent = Make({0, 0, 0}, false);
  agent->stopDistance = 0.1f;
  agent->angularSpeed = 90;
  // Faces almost away from the goal, whose heading is about 63 degrees, so the turn is cut to the
  // frame's limit of 90 / 30 = 3 degrees.
  agent->transform().set_rotation(Quaternion::Euler(0, -90, 0));
  Step();
  agent->SetDestination({1, 0, 0.5f});
  Step();
  // The goal is about 1.12 units away and is reached in one frame although the agent has barely
  // turned: in this mode movement does not wait for the heading.
  EXPECT_LT(Vector3::Distance(Position(agent), {1, 0, 0.5f}), 1e-5f) << "no overshoot of the final waypoint";
  EXPECT_NEAR(Quaternion::Angle(agent->transform().rotation(), Quaternion::Euler(0, -90, 0)), 3.0f, 0.01f)
      << "turns at most angularSpeed x frame time";
  EXPECT_FALSE(agent->IsStop());
  Step();
  EXPECT_FALSE(agent->IsStop()) << "the frame that runs out of waypoints leaves the flag alone";
  Step();
  EXPECT_TRUE(agent->IsStop());
  EXPECT_LT(Vector3::Distance(Position(agent), {1, 0, 0.5f}), 1e-5f);
}

// stopDistance keeps its default here, and a goal 1 unit away already counts as reached. The agent
// does not creep closer, and the stop flag follows one frame after the path is used up.
TEST_F(NavAgentTest, TransformModeWithinStopDistanceOfEveryWaypointStaysPut) {
  NavAgent* agent = Make({0, 0, 0}, false);
  agent->speed = 5;
  Step();
  agent->SetDestination({20, 0, 0});
  Step(4);
  ASSERT_FALSE(agent->IsStop());
  Vector3 here = Position(agent);
  EXPECT_GT(here.x, 0.3f);
  agent->SetDestination(here + Vector3(1, 0, 0));
  Step();
  EXPECT_EQ(Position(agent), here);
  EXPECT_FALSE(agent->IsStop());
  Step();
  EXPECT_EQ(Position(agent), here);
  EXPECT_TRUE(agent->IsStop());
}

TEST_F(NavAgentTest, PathStartsWhereTheBodyIsWhenItArrives) {
  NavAgent* agent = Make({0, 0, 0}, false);
  // Speed 0 keeps the agent from walking, so the path's first point can be compared exactly with
  // the position set by hand.
  agent->speed = 0;
  Step();
  agent->SetDestination({10, 0, 0});
  // Moved while the request is in flight: the path must begin here and not at the origin, where it
  // was asked for.
  agent->transform().set_position({3, 0, 4});
  Step();
  ASSERT_NE(agent->curPath, nullptr);
  EXPECT_EQ(agent->curPath->vectorPath.front(), Vector3(3, 0, 4));
}

TEST_F(NavAgentTest, PhysicsModeTurnsToTheStoredHeadingOnTheLastSegmentOnly) {
  struct Case {
    const char* what;
    bool corridor;
    Vector3 start, end;
    float finalYaw;
    float expectedYaw;
  } cases[] = {
      // One straight segment is the last one: turn 10 degrees (300/s for 1/30 s) towards 90.
      {"last segment", false, {0, 0, 0}, {0, 0, 20}, 90, 10},
      // The first leg of the corridor heads along (1, 9): about 6.3 degrees, whatever the final heading.
      {"earlier segment", true, {1, 0, 1}, {9, 0, 11}, -90, 6.34f},
  };
  for (const Case& c : cases) {
    // The mesh must be in place before the agent asks for its path.
    engine::NavMesh::SetActive(c.corridor ? navtest::Corridor() : OpenGround());
    NavAgent* agent = Make(c.start, true);
    Step();
    agent->SetDestination(c.end, Quaternion::Euler(0, c.finalYaw, 0));
    Step();
    ASSERT_NE(agent->curPath, nullptr) << c.what;
    // Brings yaw into -180 to 180, so a wrong turn towards -90, read as 350, would show up as -10.
    float yaw = Yaw(agent) > 180 ? Yaw(agent) - 360 : Yaw(agent);
    EXPECT_NEAR(yaw, c.expectedYaw, 0.1f) << c.what;
    Vector3 v = agent->body->velocity();
    EXPECT_NEAR(v.magnitude(), 10.0f, 1e-3f) << c.what << ": the speed gained in one frame from rest";
    engine::Runtime::DestroyImmediate(&agent->gameObject());
  }
}

// The speed is rebuilt each frame from the distance actually covered: 1 unit in 1/30 s is 30, plus
// 300 / 30 = 10, gives 40. The result is then capped at speed, as in the second case.
TEST_F(NavAgentTest, PhysicsModeSpeedGrowsFromTheMeasuredSpeed) {
  struct Case {
    float acceleration, speed, moved, expected;
  } cases[] = {
      {300, 300, 0, 10},  // at rest: acceleration x frame time
      {300, 4, 0, 4},     // capped at speed
      {30, 300, 0, 1},
      {300, 300, 1, 40},  // moved 1 unit last frame: 30 units/s measured, plus 10
  };
  for (const Case& c : cases) {
    NavAgent* agent = Make({0, 0, 0}, true);
    agent->acceleration = c.acceleration;
    agent->speed = c.speed;
    // Gives the agent a previous position to measure from before the test moves it.
    Step();
    agent->transform().set_position({c.moved, 0, 0});
    Step();
    EXPECT_NEAR(agent->curSpeed, c.expected, 1e-3f) << c.acceleration << " " << c.speed << " " << c.moved;
    EXPECT_EQ(agent->body->velocity(), Vector3::zero()) << "no path: the body is held";
    // Removes this case's agent so that it does not run on during the next one.
    engine::Runtime::DestroyImmediate(&agent->gameObject());
  }
}

TEST_F(NavAgentTest, CompletionAfterDisablingIsNeverApplied) {
  NavAgent* agent = Make({0, 0, 0}, false);
  Step();
  // Planted before the request so that the test fails if disabling leaves the callback in place
  // when the path completes.
  agent->seeker->pathCallback = [](engine::Path&) { ADD_FAILURE() << "the global callback was not cleared"; };
  agent->SetDestination({10, 0, 0});
  agent->set_enabled(false);
  Step(2);
  EXPECT_EQ(agent->curPath, nullptr);
  EXPECT_TRUE(agent->seeker->IsDone());
  EXPECT_EQ(Position(agent), Vector3::zero());

  agent->set_enabled(true);
  // A leftover request flag would make the next SetDestination wait for a completion that had
  // already been dropped.
  EXPECT_FALSE(agent->isRequest);
  agent->SetDestination({10, 0, 0});
  Step();
  EXPECT_NE(agent->curPath, nullptr) << "enabled again, it walks again";
}

TEST_F(NavAgentTest, FailedRequestKeepsThePreviousPathAndServesTheWaitingDestination) {
  NavAgent* agent = Make({0, 0, 0}, false);
  agent->speed = 0;
  Step();
  agent->SetDestination({10, 0, 0});
  Step();
  ASSERT_NE(agent->curPath, nullptr);
  engine::Path* first = agent->curPath;
  agent->SetDestination({500, 0, 500});  // far off the mesh: the request fails
  agent->SetDestination({0, 0, 10});
  Step();
  // A failure leaves the old path in use. The same step sends the waiting destination, whose path
  // arrives one step later.
  EXPECT_EQ(agent->curPath, first);
  EXPECT_LT(Vector3::Distance(first->vectorPath.back(), {10, 0, 0}), 0.02f);
  Step();
  ASSERT_NE(agent->curPath, nullptr);
  EXPECT_LT(Vector3::Distance(agent->curPath->vectorPath.back(), {0, 0, 10}), 0.02f);
}

// A member's leader moves a little every frame: the member keeps its path until the leader has
// moved beyond the re-plan distance from the path's end, and then plans once to where it is.
TEST_F(NavAgentTest, FollowingATargetReplansOnlyOnceItMovedBeyondTheDistance) {
  NavAgent* agent = Make({0, 0, 0}, true);
  Step();
  const auto& stats = PathService::Instance().stats();
  int64_t requested = stats.requested;
  agent->FollowDestination({10, 0, 0}, 0.5f);
  Step(3);
  ASSERT_NE(agent->curPath, nullptr);
  EXPECT_EQ(stats.requested, requested + 1);
  struct Case {
    Vector3 target;
    int64_t requests;  // in total since the first
  };
  // Distances are taken from the end of the current path. 0.2 and 0.45 stay under 0.5, while 0.6
  // plans again and moves the end to 10.6. The last target is then only 0.1 away, though 0.7 from
  // the first end.
  for (const Case& c :
       std::vector<Case>{{{10.2f, 0, 0}, 1}, {{10, 0, 0.45f}, 1}, {{10.6f, 0, 0}, 2}, {{10.7f, 0, 0}, 2}}) {
    agent->FollowDestination(c.target, 0.5f);
    Step(3);
    EXPECT_EQ(stats.requested, requested + c.requests) << "target " << c.target.x << ", " << c.target.z;
    EXPECT_EQ(agent->destination, c.target) << "the destination is always the newest target";
  }
}
