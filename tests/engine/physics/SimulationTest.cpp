#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "Bodies.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Simulation.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;
using namespace physics_test;

namespace {

constexpr float kFree = 2147483648.0f;  // the depenetration speed members get near their target

void StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) PhysicsWorld::Step(kFrame);
}

// Drops the height of both points, so (0, 5, 0) and (3, 0, 4) are 5 apart.
float PlanarDistance(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// A leader walks through a loose row of members, once driven by velocity (robots' members) and once
// moved by its transform every frame (the player's leader).
TEST(Crowd, LeaderShovesMembersAsideAndKeepsItsCourse) {
  // Members made first into a new world, so one of them is the first body of all.
  const struct { bool byTransform, leaderFirst; } cases[] = {{false, false}, {false, true}, {true, true}};
  for (auto [byTransform, leaderFirst] : cases) {
    engine::Runtime::Reset();
    Rigidbody* leader = leaderFirst ? MakeBody("leader", {0, 0, 0}, kLeaderMass, 1.3f) : nullptr;
    std::vector<Rigidbody*> members;
    for (int i = 0; i < 8; ++i) {
      members.push_back(MakeBody("member", {(i % 2 ? 0.3f : -0.3f), 0, 3.0f + float(i)}));
      members.back()->set_drag(0.0001f);
      members.back()->set_maxDepenetrationVelocity(kFree);
    }
    if (!leaderFirst) leader = MakeBody("leader", {0, 0, 0}, kLeaderMass, 1.3f);
    const float speed = 6;
    const int frames = 60;
    for (int f = 0; f < frames; ++f) {
      if (byTransform) {
        leader->transform().set_position(PositionOf(leader) + Vector3(0, 0, speed * kFrame));
      } else {
        leader->set_velocity({0, 0, speed});
      }
      PhysicsWorld::Step(kFrame);
    }
    Vector3 end = PositionOf(leader);
    SCOPED_TRACE(byTransform ? "moved by transform" : "moved by velocity");
    SCOPED_TRACE(leaderFirst ? "leader made first" : "members made first");
    EXPECT_GT(end.z, 0.95f * speed * kFrame * frames);
    EXPECT_LT(std::fabs(end.x), 0.01f) << "a leader is not deflected by members";
    for (Rigidbody* m : members) {
      EXPECT_GT(PlanarDistance(PositionOf(m), end), 1.3f + 0.5f - 0.1f) << "no member is left inside the leader";
    }
  }
}

TEST(Crowd, MemberRunningIntoALeaderDoesNotMoveIt) {
  Rigidbody* leader = MakeBody("leader", {0, 0, 0}, kLeaderMass, 1.3f);
  Rigidbody* member = MakeBody("member", {0.2f, 0, -4});
  for (int f = 0; f < 60; ++f) {
    // Without a leader the member would cover 16 units in 60 frames; it starts 4 away, so it runs
    // into the leader early and keeps pushing for the rest of the test.
    member->set_velocity({0, 0, 8});
    PhysicsWorld::Step(kFrame);
  }
  EXPECT_LT(PlanarDistance(PositionOf(leader), {0, 0, 0}), 0.01f);
  EXPECT_GT(PlanarDistance(PositionOf(member), {0, 0, 0}), 1.3f + 0.5f - 0.1f);
}

// Every member's agent steers at its leader, so a trailing crowd presses on the leader all the time.
TEST(Crowd, CrowdPressingOnItsLeaderDoesNotPushIt) {
  Rigidbody* leader = MakeBody("leader", {0, 0, 0}, kLeaderMass, 1.3f);
  std::vector<Rigidbody*> members;
  for (int row = 0; row < 10; ++row) {
    // 300 members stand behind the leader, from z = -2 back to -11.9, so their pushes add up in
    // one direction instead of cancelling out.
    for (int i = 0; i < 30; ++i) members.push_back(MakeBody("member", {float(i - 15) * 1.1f, 0, -2.0f - row * 1.1f}));
  }
  for (int f = 0; f < 90; ++f) {
    for (Rigidbody* m : members) {
      // The direction is taken anew each frame, so members that are squeezed sideways still turn
      // back towards the leader.
      Vector3 towards = PositionOf(leader) - PositionOf(m);
      m->set_velocity(towards.normalized() * 8);
    }
    PhysicsWorld::Step(kFrame);
  }
  EXPECT_LT(PlanarDistance(PositionOf(leader), {0, 0, 0}), 0.01f);
}

// A robot's leader is placed by its transform every frame; walking through an idle leader of the
// same weight it must not bulldoze it along (members it still shoves: see above).
TEST(Crowd, LeaderPlacedIntoAnIdleLeaderDoesNotCarryIt) {
  Rigidbody* idle = MakeBody("idle leader", {0, 0, 0}, kLeaderMass, 1.3f);
  idle->set_constraints(RigidbodyConstraints::None);
  Rigidbody* chaser = MakeBody("chasing leader", {-5, 0, 0.2f}, kLeaderMass, 1.3f);
  for (int f = 0; f < 90; ++f) {
    Vector3 p = PositionOf(chaser);
    chaser->transform().set_position(Vector3::MoveTowards(p, {5, 0, 0.2f}, 6 * kFrame));
    PhysicsWorld::Step(kFrame);
  }
  EXPECT_LT(PlanarDistance(PositionOf(idle), {0, 0, 0}), 0.05f);
}

// Resting people fall asleep; a leader walked into them by its transform must still shove them
// out of its way rather than pass through sleepers.
TEST(Crowd, LeaderPlacedIntoSleepingPeopleWakesAndShovesThem) {
  Rigidbody* leader = MakeBody("leader", {-20, 0, 0}, kLeaderMass, 1.3f);
  std::vector<Rigidbody*> people;
  engine::Rng rng(5);
  for (int i = 0; i < 200; ++i)
    people.push_back(MakeBody("person", {rng.Range(-15.0f, 15.0f), 0, rng.Range(-3.0f, 3.0f)}, kMemberMass, 0.38f));
  // One second without any drive lets the bodies settle. The assert that follows stops the test if
  // they are still awake, since it would then prove nothing about sleepers.
  StepFrames(30);
  ASSERT_TRUE(people[0]->IsSleeping() && leader->IsSleeping()) << "everything at rest sleeps";
  float closest = 1e9f;
  for (int f = 0; f < 180; ++f) {
    // The position is computed from the frame number, so resistance cannot hold the leader back:
    // it goes from x = -20 to 24.75, right through the strip from -15 to 15 where the people lie.
    leader->transform().set_position({-20 + float(f) * 0.25f, 0, 0});
    PhysicsWorld::Step(kFrame);
    for (Rigidbody* p : people) closest = std::min(closest, PlanarDistance(PositionOf(p), PositionOf(leader)));
  }
  // Just touching would be 1.68 apart. The lower limit tolerates some overlap while people are
  // being pushed away, but not a leader passing over someone's centre.
  EXPECT_GT(closest, 1.1f) << "no one was walked through (radii 1.3 + 0.38)";
}

// A body just put on: huge drag for two frames while its agent already sets velocities.
TEST(Rigidbody, PinnedBodyHoldsItsPlaceUntilTheDragIsLowered) {
  Rigidbody* member = MakeBody("member", {2, 0, 3});
  member->set_drag(1000000);
  for (int f = 0; f < 10; ++f) {
    member->set_velocity({5, 0, 0});
    PhysicsWorld::Step(kFrame);
  }
  // Exact equality is meant: under this drag the velocity set before each step must not move the
  // body even slightly.
  EXPECT_EQ(PositionOf(member), Vector3(2, 0, 3));
  EXPECT_EQ(member->velocity(), Vector3::zero());

  member->set_drag(0.0001f);
  member->set_velocity({5, 0, 0});
  StepFrames(30);
  // The velocity is set once and the drag is tiny, so one second at 5 units per second leads from
  // x = 2 to 7.
  EXPECT_NEAR(PositionOf(member).x, 7, 0.01f);

  member->set_drag(10000000);  // the end of a match: it stops where it is
  StepFrames(5);
  EXPECT_NEAR(PositionOf(member).x, 7, 0.01f);
}

TEST(Rigidbody, DepenetrationSpeedIsCappedPerBody) {
  struct Case {
    float cap;
    float minGap, maxGap;  // distance between centres after one frame; they start 0.2 apart
  };
  // Radii of 0.5 touch at 1.0, so the bodies start 0.8 deep in each other. With a cap of 0.5 each
  // may move 0.5 / 30 = 0.017 in the frame, which allows a gap of at most about 0.233. Uncapped,
  // they must part visibly but not fly beyond touching distance.
  for (const Case& c : std::vector<Case>{{0.5f, 0.2f, 0.2f + 2 * 0.5f * kFrame + 1e-4f}, {kFree, 0.35f, 1.0f}}) {
    engine::Runtime::Reset();
    Rigidbody* a = MakeBody("a", {0, 0, 0});
    Rigidbody* b = MakeBody("b", {0.2f, 0, 0});
    a->set_maxDepenetrationVelocity(c.cap);
    b->set_maxDepenetrationVelocity(c.cap);
    PhysicsWorld::Step(kFrame);
    float gap = PlanarDistance(PositionOf(a), PositionOf(b));
    EXPECT_GE(gap, c.minGap) << "cap " << c.cap;
    EXPECT_LE(gap, c.maxGap) << "cap " << c.cap;
  }
}

// The worst the game does to the solver: a thousand members of mass 0.0001 heaped on one spot, some
// still pinned, squeezed between walls and four leaders of mass 1 000 000 that two of them drive
// through the heap by velocity and two by moving their transforms.
TEST(Crowd, PileOfAThousandStaysFiniteAndBounded) {
  MakeBox("wall east", {7, 0, 0}, {1, 10, 20});
  MakeBox("wall west", {-7, 0, 0}, {1, 10, 20});
  std::vector<Rigidbody*> leaders, members;
  // The leaders stand 1 apart with a radius of 1.3, so they overlap each other from the start as
  // well.
  for (int i = 0; i < 4; ++i) leaders.push_back(MakeBody("leader", {float(i) - 1.5f, 0, 0}, kLeaderMass, 1.3f));
  engine::Rng rng(7);
  for (int i = 0; i < 1000; ++i) {
    Rigidbody* m = MakeBody("member", {rng.Range(-5.0f, 5.0f), 0, rng.Range(-5.0f, 5.0f)});
    // Every third member is pinned by drag and every second one has a low depenetration cap, so
    // the heap mixes all combinations of the two.
    m->set_drag(i % 3 == 0 ? 1000000 : 0.0001f);
    m->set_maxDepenetrationVelocity(i % 2 ? 2.0f : kFree);
    members.push_back(m);
  }
  for (int f = 0; f < 100; ++f) {
    float phase = float(f) * 0.1f;
    leaders[0]->set_velocity({6 * std::cos(phase), 0, 6 * std::sin(phase)});
    leaders[1]->set_velocity({-6 * std::cos(phase), 0, -6 * std::sin(phase)});
    // These two are placed on a circle of radius 3, opposite each other, whatever stands there;
    // the first two only get circling velocities and can be held up.
    leaders[2]->transform().set_position({3 * std::sin(phase), 0, 3 * std::cos(phase)});
    leaders[3]->transform().set_position({-3 * std::sin(phase), 0, -3 * std::cos(phase)});
    for (Rigidbody* m : members) {
      // f / 25 runs from 0 to 3 over the 100 frames, so the whole heap turns to another leader
      // every 25 frames.
      Vector3 towards = PositionOf(leaders[f / 25]) - PositionOf(m);
      // A member at the leader's centre has no direction to steer in, so it gets zero rather than
      // a normalized near-zero vector.
      m->set_velocity(towards.magnitude() > 0.01f ? towards.normalized() * 8 : Vector3::zero());
    }
    PhysicsWorld::Step(kFrame);
  }
  for (auto* list : {&leaders, &members}) {
    for (Rigidbody* b : *list) {
      Vector3 p = PositionOf(b), v = b->velocity();
      // Asserting here ends the test at the first non-finite body instead of reporting a thousand
      // of them.
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
      EXPECT_LT(p.magnitude(), 40.0f);
      EXPECT_LT(v.magnitude(), 60.0f);
      // The height is compared exactly because the constraints from MakeBody freeze it; no contact
      // may lift a body out of the plane.
      EXPECT_EQ(p.y, 0);
    }
  }
}

// Past what does not stand in their way: a wall alongside, a box raised over their heads, and for a
// body with no solid shape, a wall across its path.
TEST(Rigidbody, FastBodiesTravelTheirFullDistance) {
  MakeBox("wall alongside", {65, 0, 1}, {130, 3, 0.2f});
  MakeBox("raised box", {60, 0, 0}, {2, 2, 4}, 0, 5);
  Rigidbody* body = MakeBody("runner", {0, 0, 0});
  body->set_velocity({120, 0, 0});  // 4 units per 30 Hz frame, twice what one Box2D step allows
  MakeBox("wall across", {30, 0, -5}, {0.2f, 3, 4});
  Rigidbody* ghost = MakeBody("ghost", {0, 0, -5});
  ghost->GetComponent<engine::CapsuleCollider>()->set_isTrigger(true);
  ghost->set_velocity({120, 0, 0});
  StepFrames(30);
  EXPECT_NEAR(PositionOf(body).x, 120, 0.02f);
  EXPECT_NEAR(PositionOf(body).z, 0, 0.001f);
  EXPECT_NEAR(PositionOf(ghost).x, 120, 0.02f) << "a trigger alone stops at nothing";
}

TEST(Rigidbody, ConstraintsFreezeWhatTheyName) {
  struct Case {
    int constraints;
    bool gravity;
    Vector3 start, velocity, expected;  // after one second
  };
  const int freezeX = RigidbodyConstraints::FreezePositionX;
  for (const Case& c : std::vector<Case>{
           {kUpright, false, {0, 0, 0}, {1, 3, 1}, {1, 0, 1}},
           {RigidbodyConstraints::None, false, {0, 0, 0}, {1, 3, 1}, {1, 3, 1}},
           {freezeX, false, {0, 0, 0}, {1, 0, 1}, {0, 0, 1}},
           {RigidbodyConstraints::None, true, {0, 20, 0}, {0, 0, 0}, {0, 20 - 9.81f / 2, 0}},
           {RigidbodyConstraints::None, true, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},  // held by the floor
       }) {
    engine::Runtime::Reset();
    Rigidbody* body = MakeBody("b", c.start);
    body->set_constraints(c.constraints);
    body->set_useGravity(c.gravity);
    body->set_velocity(c.velocity);
    StepFrames(30);
    Vector3 p = PositionOf(body);
    SCOPED_TRACE(testing::Message() << "constraints " << c.constraints << " gravity " << c.gravity);
    EXPECT_NEAR(p.x, c.expected.x, 0.01f);
    // The height has a wider tolerance because stepwise gravity differs from the exact fall.
    // Adding gravity before each of 30 moves gives 9.81 * 465 / 900 = 5.07 instead of 4.905.
    EXPECT_NEAR(p.y, c.expected.y, 0.2f);
    EXPECT_NEAR(p.z, c.expected.z, 0.01f);
  }
}

TEST(Rigidbody, SleepsAndWakes) {
  Rigidbody* body = MakeBody("b", {0, 0, 0});
  body->set_velocity({1, 0, 0});
  // Sleep comes after the velocity is set, since setting a velocity wakes the body, as the second
  // half of the test shows.
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  StepFrames(5);
  EXPECT_EQ(PositionOf(body).x, 0) << "a sleeping body stays put";
  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
  body->Sleep();
  body->set_velocity({1, 0, 0});
  EXPECT_FALSE(body->IsSleeping()) << "a new velocity wakes it";
  StepFrames(30);
  EXPECT_NEAR(PositionOf(body).x, 1, 0.01f);
}

TEST(Rigidbody, KinematicBodyMovesOnlyWithItsTransformAndPushesOthers) {
  Rigidbody* wall = MakeBody("wall", {0, 0, 0}, kMemberMass, 1);
  wall->set_isKinematic(true);
  Rigidbody* member = MakeBody("member", {1.4f, 0, 0});
  member->set_maxDepenetrationVelocity(kFree);
  // A kinematic body must ignore its velocity: otherwise ten frames at 5 would carry it about 1.67
  // along z.
  wall->set_velocity({0, 0, 5});
  StepFrames(10);
  EXPECT_EQ(PositionOf(wall), Vector3::zero());
  // The radii of 1 and 0.5 touch at 1.5. Writing the transform puts the wall back into the member,
  // which has to give way because the wall does not.
  wall->transform().set_position({0.3f, 0, 0});  // into the member
  StepFrames(30);
  EXPECT_EQ(PositionOf(wall), Vector3(0.3f, 0, 0));
  EXPECT_GT(PlanarDistance(PositionOf(member), PositionOf(wall)), 1.5f - 0.05f);
}

// Bodies live in the plane, but a box held above the crowd's heads must not stop it.
TEST(Rigidbody, ShapesMeetOnlyWhereTheirHeightsOverlap) {
  // The member's capsule is 1.5 high. The box spans heights 0 to 2 in the first pass and 5 to 7 in
  // the second, so only the first can stop it.
  for (float bottom : {0.0f, 5.0f}) {
    engine::Runtime::Reset();
    MakeBox("box", {0, 0, 0}, {4, 2, 4}, 0, bottom);
    Rigidbody* member = MakeBody("member", {0, 0, -5});
    for (int f = 0; f < 60; ++f) {
      member->set_velocity({0, 0, 5});
      PhysicsWorld::Step(kFrame);
    }
    float z = PositionOf(member).z;
    if (bottom == 0) {
      // The box's near face is at z = -2 and the member's radius is 0.5. Unblocked, 60 frames at 5
      // units per second take it from -5 to 5.
      EXPECT_NEAR(z, -2.5f, 0.05f) << "blocked by a box on the floor";
    } else {
      EXPECT_NEAR(z, 5, 0.05f) << "walks under a raised box";
    }
  }
}

TEST(Rigidbody, TurnedWallBlocksWhereItStands) {
  // A wall turned 30° about y runs along (cos 30°, 0, -sin 30°); (sin 30°, 0, cos 30°) is its normal.
  engine::BoxCollider* wall = MakeBox("wall", {0, 0, 0}, {10, 3, 0.2f});
  wall->transform().set_rotation(engine::Quaternion::Euler(0, 30, 0));
  Rigidbody* member = MakeBody("member", {-4, 0, 6});
  for (int f = 0; f < 30; ++f) {  // meets the wall after 0.6 s, then slides along it
    member->set_velocity({0, 0, -5});
    PhysicsWorld::Step(kFrame);
  }
  Vector3 p = PositionOf(member);
  // The dot product with the wall's normal gives the distance from its middle plane. At the start
  // it is -4 * 0.5 + 6 * 0.866 = 3.2; in contact it should be the radius plus half the wall's
  // thickness, 0.6.
  float fromWall = p.x * 0.5f + p.z * std::cos(30 * engine::Mathf::Deg2Rad);
  EXPECT_NEAR(fromWall, 0.5f + 0.1f, 0.05f) << "pressed against the wall's face";
}

// However thin the wall and however fast the body, it stops on its own side: from every point of a
// step's travel (the contact is found where the body stands, so where a step ends decides it), with
// its push-out speed capped or free, and squeezed into the wall by a leader.
TEST(Rigidbody, NoBodyPassesThroughAWall) {
  struct Case {
    float thickness, speed;  // units, units/s
    bool pole;               // a round post of that thickness, met head on, rather than a long wall
  };
  constexpr int kOffsets = 31;
  for (const Case& c : std::vector<Case>{{0.2f, 30, false},
                                         {1, 30, false},
                                         {0.02f, 9, false},
                                         {0.02f, 30, false},
                                         {0.2f, 120, false},
                                         {2, 400, false},
                                         {0.1f, 30, true},
                                         {0.1f, 120, true}}) {
    for (float cap : {10.0f, kFree}) {
      int passed = 0;
      for (int k = 0; k < kOffsets; ++k) {
        engine::Runtime::Reset();
        if (c.pole) {
          engine::SceneObject* pole = engine::SceneObject::Create("pole");
          auto* round = pole->AddComponent<engine::CapsuleCollider>();
          round->set_radius(c.thickness / 2);
          round->set_height(3);
          round->set_center({0, 1.5f, 0});
        } else {
          MakeBox("wall", {0, 0, 0}, {c.thickness, 3, 20});
        }
        float start = -3 - c.speed * kFrame * float(k) / kOffsets;
        Rigidbody* member = MakeBody("member", {start, 0, c.pole ? 0 : 0.1f * float(k)});
        member->set_maxDepenetrationVelocity(cap);
        for (int f = 0; f < 30; ++f) {
          member->set_velocity({c.speed, 0, 0});
          PhysicsWorld::Step(kFrame);
        }
        passed += PositionOf(member).x > 0 ? 1 : 0;
      }
      EXPECT_EQ(passed, 0) << "of " << kOffsets << " through " << (c.pole ? "a pole " : "a wall ") << c.thickness
                           << " thick at " << c.speed << " units/s, cap " << cap;
    }
  }
  engine::Runtime::Reset();
  // A leader walking at a member against a thin wall pushes it flat against the wall, never through.
  MakeBox("thin wall", {10, 0, 0}, {0.05f, 3, 20});
  Rigidbody* member = MakeBody("member", {8.5f, 0, 0});
  member->set_maxDepenetrationVelocity(kFree);
  Rigidbody* leader = MakeBody("leader", {6, 0, 0}, kLeaderMass, 1.3f);
  for (int f = 0; f < 60; ++f) {
    leader->set_velocity({9, 0, 0});
    PhysicsWorld::Step(kFrame);
  }
  EXPECT_LT(PositionOf(member).x, 10.0f) << "squeezed through the wall";
}

TEST(Rigidbody, CloneMadeByInstantiateGetsItsOwnBody) {
  Rigidbody* original = MakeBody("original", {0, 0, 0});
  int before = PhysicsWorld::bodyCount();
  engine::SceneObject* copy = engine::Instantiate(original->gameObject(), {5, 0, 0}, engine::Quaternion::identity());
  auto* copyBody = copy->GetComponent<Rigidbody>();
  ASSERT_NE(copyBody, original);
  // Mass and constraints come over with the copy, but the simulated body must be a new one; if it
  // were shared, moving the copy would drag the original along.
  EXPECT_TRUE(copyBody->simulated());
  EXPECT_EQ(PhysicsWorld::bodyCount(), before + 1);
  EXPECT_EQ(copyBody->mass(), kMemberMass);
  EXPECT_EQ(copyBody->constraints(), kUpright);

  copyBody->set_velocity({1, 0, 0});
  StepFrames(30);
  EXPECT_EQ(PositionOf(original), Vector3::zero());
  EXPECT_NEAR(PositionOf(copyBody).x, 6, 0.01f);
  engine::Collider* found[4];
  int n = PhysicsWorld::OverlapCapsule({6, 10, 0}, {6, -10, 0}, 0.1f, found, 4, PhysicsWorld::kAllLayers);
  ASSERT_EQ(n, 1);
  // The cloned collider has to point to the clone's body, not to the one it was copied from.
  EXPECT_EQ(found[0]->attachedRigidbody(), copyBody);
}

TEST(Rigidbody, TemplatesTakeNoPartUntilCopiedIntoAScene) {
  engine::Resources::RegisterTemplate("Test/Body", [](engine::SceneObject& root) {
    root.AddComponent<engine::CapsuleCollider>();
    root.AddComponent<Rigidbody>();
  });
  engine::SceneObject* templ = engine::Resources::Load("Test/Body");
  ASSERT_NE(templ, nullptr);
  // The counts here are absolute, so the world must hold no bodies when the test starts.
  EXPECT_EQ(PhysicsWorld::bodyCount(), 0);
  engine::SceneObject* copy = engine::Instantiate(*templ);
  EXPECT_EQ(PhysicsWorld::bodyCount(), 1);
  engine::DestroyImmediate(copy);
  EXPECT_EQ(PhysicsWorld::bodyCount(), 0);
}

TEST(PhysicsWorld, IsSteppedByTheSimulationAndIgnoresBadTimes) {
  Rigidbody* body = MakeBody("b", {0, 0, 0});
  body->set_velocity({3, 0, 0});
  // Zero, negative, NaN and infinite times must leave both position and velocity untouched; the 3
  // units covered afterwards show that the velocity survived.
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) PhysicsWorld::Step(bad);
  EXPECT_EQ(PositionOf(body).x, 0);
  for (int i = 0; i < 30; ++i) engine::Simulation::Step(kFrame);
  EXPECT_NEAR(PositionOf(body).x, 3, 0.01f);
}

TEST(Rigidbody, RejectsBadSettingsWithALoggedErrorAndKeepsTheOldOnes) {
  Rigidbody* body = MakeBody("b", {0, 0, 0});
  // The capture starts after the body is built, so it counts only the errors of the six bad calls
  // below, one for each.
  engine::LogCapture log;
  body->set_mass(0);
  body->set_mass(NAN);
  body->set_drag(-1);
  body->set_maxDepenetrationVelocity(-1);
  body->set_velocity({NAN, 0, 0});
  body->GetComponent<engine::CapsuleCollider>()->set_radius(-2);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 6u);
  EXPECT_EQ(body->mass(), kMemberMass);
  // MakeBody sets neither drag nor depenetration speed, so 0 and 10 are the defaults, while the
  // mass and the radius are the values it did set.
  EXPECT_EQ(body->drag(), 0);
  EXPECT_EQ(body->maxDepenetrationVelocity(), 10);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_EQ(body->GetComponent<engine::CapsuleCollider>()->radius(), 0.5f);
}

TEST(Rigidbody, ABodyThatLosesAShapeCollidesWithWhatItHasLeft) {
  engine::Runtime::Reset();
  MakeBox("wall", {0, 0, 0}, {10, 3, 0.2f});
  Rigidbody* body = MakeBody("body", {0, 0, -5});
  auto* wide = body->gameObject().AddComponent<engine::CapsuleCollider>();
  wide->set_radius(2);
  wide->set_height(6);
  wide->set_center({0, 3, 0});
  wide->set_enabled(false);
  for (int f = 0; f < 60; ++f) {
    body->set_velocity({0, 0, 5});
    PhysicsWorld::Step(kFrame);
  }
  EXPECT_NEAR(PositionOf(body).z, -0.6f, 0.05f) << "up against the wall with its own half-metre capsule";
}

TEST(Rigidbody, ABodyRingedByMorePostsThanItKeepsInMindIsStoppedByTheOneItMeets) {
  engine::Runtime::Reset();
  // Eight thin posts round the body, every one within the distance it looks for obstacles.
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
    engine::SceneObject* post = engine::SceneObject::Create("post");
    post->transform().set_position({1.1f * std::cos(angle), 0, 1.1f * std::sin(angle)});
    auto* round = post->AddComponent<engine::CapsuleCollider>();
    round->set_radius(0.1f);
    round->set_height(3);
    round->set_center({0, 1.5f, 0});
  }
  Rigidbody* body = MakeBody("body", {0, 0, 0});
  for (int f = 0; f < 30; ++f) {
    body->set_velocity({3, 0, 0});
    PhysicsWorld::Step(kFrame);
  }
  EXPECT_NEAR(PositionOf(body).x, 0.5f, 0.05f) << "against the post ahead";
}

TEST(Rigidbody, AWallStopsBodiesAlongItsWholeLengthWhicheverWayItIsTurned) {
  for (float yaw : {0.0f, 90.0f}) {
    for (float along : {-9.6f, -5.0f, 0.0f, 5.0f, 9.6f}) {
      engine::Runtime::Reset();
      // 20 long, 0.2 thick; turned a quarter, it runs along x and is met going along z.
      engine::BoxCollider* wall = MakeBox("wall", {0, 0, 0}, {0.2f, 3, 20});
      wall->transform().set_rotation(engine::Quaternion::Euler(0, yaw, 0));
      const bool turned = yaw != 0;
      Rigidbody* member = MakeBody("member", turned ? engine::Vector3{along, 0, -3} : engine::Vector3{-3, 0, along});
      for (int f = 0; f < 45; ++f) {
        member->set_velocity(turned ? engine::Vector3{0, 0, 6} : engine::Vector3{6, 0, 0});
        PhysicsWorld::Step(kFrame);
      }
      const engine::Vector3 at = PositionOf(member);
      EXPECT_NEAR(turned ? at.z : at.x, -0.6f, 0.05f) << "met " << along << " from the middle, wall turned " << yaw;
    }
  }
}

TEST(Rigidbody, AFastBodyHeadingAwayFromABigPostBehindItTravelsFreely) {
  engine::Runtime::Reset();
  // The post's edge is a fifth of a unit behind the body's, on the far side of its heading.
  engine::SceneObject* post = engine::SceneObject::Create("post");
  post->transform().set_position({-2.12f, 0, -2.12f});
  auto* round = post->AddComponent<engine::CapsuleCollider>();
  round->set_radius(2.3f);
  round->set_height(5);
  round->set_center({0, 2.5f, 0});
  Rigidbody* member = MakeBody("member", {0, 0, 0});
  for (int f = 0; f < 10; ++f) {
    member->set_velocity({60, 0, 60});
    PhysicsWorld::Step(kFrame);
  }
  EXPECT_NEAR(PositionOf(member).x, 20, 0.1f);
  EXPECT_NEAR(PositionOf(member).z, 20, 0.1f);
}

}  // namespace
