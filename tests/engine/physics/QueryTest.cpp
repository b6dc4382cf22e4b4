/*
 * Checks what PhysicsWorld's capsule overlap and raycast queries report, and the world bounds a
 * BoxCollider gives. A test places bodies and boxes, in some cases steps or alters them, then
 * queries and compares the result with known names, counts or distances. Overlap tests mostly go
 * through Search and turn the filled buffer into a set, because the order of its entries is not
 * part of the result they check. The physics world is shared and static, so exact counts hold only
 * if a test starts with no colliders left over; the one test that rebuilds its scene in a loop
 * resets the runtime itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Bodies.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

using engine::BoxCollider;
using engine::Collider;
using engine::PhysicsWorld;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;
using namespace physics_test;

namespace {

constexpr int Bit(int layer) { return 1 << layer; }

// The robots' search: a vertical capsule from 10 units above to 10 below the point.
int Search(Vector3 at, float radius, Collider** out, int capacity, int mask) {
  // The height of 10 each way lets a search at floor level reach bodies wherever they stand in the
  // plane, while things far overhead stay out.
  return PhysicsWorld::OverlapCapsule(at + Vector3(0, 10, 0), at - Vector3(0, 10, 0), radius, out, capacity, mask);
}

// Reads just the first count entries, since slots past the returned count hold nothing the query
// wrote. Being a set, it drops order and merges equal names, so tests that care about duplicates
// compare counts or pointers instead.
std::set<std::string> Names(Collider** found, int count) {
  std::set<std::string> names;
  for (int i = 0; i < count; ++i) names.insert(found[i]->gameObject().name());
  return names;
}

TEST(OverlapCapsule, FindsOnlyCollidersOnLayersOfTheMask) {
  MakeBody("neutral", {1, 0, 0}, kMemberMass, 0.5f, 20);
  MakeBody("player", {-1, 0, 0}, kMemberMass, 0.5f, 21);
  MakeBody("robot", {0, 0, 1}, kMemberMass, 0.5f, 22);
  MakeBox("building", {0, 0, -1}, {1, 10, 1}, 9);
  // Shares the robot's layer but stands 30 away, well past the search radius of 5, so its absence
  // shows that distance still counts when the layer matches.
  MakeBody("far robot", {30, 0, 0}, kMemberMass, 0.5f, 22);

  struct Case {
    int mask;
    std::set<std::string> expected;
  };
  const int competitors = 0x7FE00000;  // layers 21 to 30
  for (const Case& c : std::vector<Case>{
           {Bit(20), {"neutral"}},
           {competitors, {"player", "robot"}},
           {competitors & ~Bit(22), {"player"}},
           {2146435072, {"neutral", "player", "robot"}},  // layers 20 to 30
           {Bit(9) | Bit(10), {"building"}},
           {PhysicsWorld::kAllLayers, {"neutral", "player", "robot", "building"}},
           {0, {}},
       }) {
    Collider* found[8] = {};
    int n = Search({0, 0, 0}, 5, found, 8, c.mask);
    EXPECT_EQ(Names(found, n), c.expected) << "mask " << c.mask;
  }
}

TEST(OverlapCapsule, WritesNoMoreThanTheCapacityAndReportsWhatFitted) {
  // The six bodies run from x = 0 to 1.5, all within the radius of 3, so capacity alone limits the
  // first search.
  for (int i = 0; i < 6; ++i) MakeBody(std::string(1, char('a' + i)), {float(i) * 0.3f, 0, 0});
  Collider* found[4] = {};
  // A marker address that is compared but must never be dereferenced.
  Collider* sentinel = reinterpret_cast<Collider*>(0x1);
  found[2] = found[3] = sentinel;
  // The result is the number written, not the number in reach: 2 here although six overlap.
  EXPECT_EQ(Search({0, 0, 0}, 3, found, 2, PhysicsWorld::kAllLayers), 2);
  EXPECT_NE(found[0], found[1]);
  EXPECT_EQ(found[2], sentinel) << "nothing is written past the capacity";
  Collider* all[16] = {};
  EXPECT_EQ(Search({0, 0, 0}, 3, all, 16, PhysicsWorld::kAllLayers), 6);
  EXPECT_EQ(Search({0, 0, 0}, 3, all, 0, PhysicsWorld::kAllLayers), 0);
}

TEST(OverlapCapsule, MeasuresTheTrueDistanceToEachShape) {
  MakeBody("body", {0, 0, 0}, kMemberMass, 0.5f);            // axis x = z = 0
  BoxCollider* box = MakeBox("box", {10, 0, 0}, {2, 4, 2});  // faces at x = 9 and 11
  // Turned after it was placed and before any step: queries still see it where it is now.
  box->transform().set_rotation(engine::Quaternion::Euler(0, 45, 0));  // corner now at x = 10 - √2
  // Sits on the same spot in the plane as one of the probes, so only height can tell them apart.
  MakeBox("roof", {0, 0, 20}, {2, 2, 2}, 0, 50);                       // far above any search
  struct Case {
    Vector3 at;
    float radius;
    std::set<std::string> expected;
  };
  // The box cases also prove that the turn is seen without a step: from x = 7.7 the unturned face
  // at 9 would be 1.3 away and missed, while the turned corner at 8.59 is 0.89 away. From 7.4 the
  // corner is 1.19 away, out of reach again.
  for (const Case& c : std::vector<Case>{
           {{1.4f, 0, 0}, 1.0f, {"body"}},  // 0.9 from the body's surface
           {{1.6f, 0, 0}, 1.0f, {}},        // 1.1 from it
           {{7.7f, 0, 0}, 1.0f, {"box"}},   // the turned box reaches to 8.59
           {{7.4f, 0, 0}, 1.0f, {}},
           {{0, 0, 20}, 1.0f, {}},  // the capsule's top is at 10, the roof starts at 50
           {{0, 45, 20}, 1.0f, {"roof"}},
       }) {
    Collider* found[4] = {};
    int n = Search(c.at, c.radius, found, 4, PhysicsWorld::kAllLayers);
    EXPECT_EQ(Names(found, n), c.expected) << "at x " << c.at.x << " y " << c.at.y << " z " << c.at.z;
  }
}

TEST(OverlapCapsule, DisabledOrInactiveCollidersAreNotFoundUntilBack) {
  engine::Rigidbody* body = MakeBody("member", {0, 0, 0});
  auto* capsule = body->GetComponent<engine::CapsuleCollider>();
  BoxCollider* box = MakeBox("box", {1, 0, 0}, {1, 1, 1});
  // Searches afresh on each call with no step in between, so every change below has to show up at
  // once.
  auto count = [] {
    Collider* found[4];
    return Search({0, 0, 0}, 3, found, 4, PhysicsWorld::kAllLayers);
  };
  ASSERT_EQ(count(), 2);
  capsule->set_enabled(false);
  box->gameObject().SetActive(false);
  EXPECT_EQ(count(), 0);
  capsule->set_enabled(true);
  box->gameObject().SetActive(true);
  EXPECT_EQ(count(), 2);
  body->set_enabled(false);  // the collider stays, as a static one
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(capsule->attachedRigidbody(), nullptr);
  // Takes the capsule along with its object, leaving the box as the one hit. Neither body nor
  // capsule may be used after this.
  engine::DestroyImmediate(&body->gameObject());
  EXPECT_EQ(count(), 1);
}

// Bodies are found through the placement of the last step; new, moved and far-flung ones must be
// found as well, and leaders wider than the crowd's cells.
TEST(OverlapCapsule, FindsEveryBodyOfACrowdWhereverItStands) {
  engine::Rng rng(3);
  std::vector<engine::Rigidbody*> bodies;
  auto scatter = [&](int count, float spread) {
    for (int i = 0; i < count; ++i) {
      bool leader = i % 50 == 0;
      Vector3 at(rng.Range(-spread, spread), 0, rng.Range(-spread, spread));
      bodies.push_back(
          MakeBody(leader ? "leader" : "member", at, leader ? kLeaderMass : kMemberMass, leader ? 1.3f : 0.38f));
    }
  };
  scatter(2000, 30);
  for (int i = 0; i < 3; ++i) PhysicsWorld::Step(kFrame);
  scatter(300, 30);                                          // not stepped yet
  scatter(20, 50000);                                        // far out, where cells of a hashed grid collide
  // The coordinates fit in a float but their squares do not, so distance arithmetic on them can
  // overflow.
  bodies.push_back(MakeBody("astray", {3e30f, 0, -3e30f}));  // finite, beyond any arena
  // Moved since the step, by less than a frame's travel: still found.
  bodies[7]->transform().set_position(PositionOf(bodies[7]) + Vector3(1.5f, 0, 0));
  // Larger than the 2321 bodies made, so no search is cut short by capacity and the sets can be
  // compared exactly.
  std::vector<Collider*> found(4096);
  // The first 190 probes fall in and just around the crowd. The last ten stand on bodies counted
  // back from the end: probe 190 on the astray one, 191 to 199 on nine of the far-flung twenty.
  for (int probe = 0; probe < 200; ++probe) {
    Vector3 at = probe < 190 ? Vector3(rng.Range(-35.0f, 35.0f), 0, rng.Range(-35.0f, 35.0f))
                             : PositionOf(bodies[bodies.size() - 1 - static_cast<size_t>(probe - 190)]);
    float radius = rng.Range(0.5f, 8.0f);
    std::set<const Collider*> expected;
    // The expected set comes from asking each capsule directly, with no spatial lookup. The
    // segment must stay the same as the one Search builds, or the two answers would differ for no
    // real reason.
    for (engine::Rigidbody* b : bodies) {
      auto* c = b->GetComponent<engine::CapsuleCollider>();
      if (c->OverlapsCapsule(at + Vector3(0, 10, 0), at - Vector3(0, 10, 0), radius)) expected.insert(c);
    }
    int n = Search(at, radius, found.data(), static_cast<int>(found.size()), PhysicsWorld::kAllLayers);
    std::set<const Collider*> got(found.begin(), found.begin() + n);
    // The set would hide a collider reported twice, so the raw count is compared with the set's
    // size first.
    EXPECT_EQ(static_cast<size_t>(n), got.size()) << "each collider once";
    EXPECT_EQ(got, expected) << "probe " << probe << " at " << at.x << ", " << at.z << " radius " << radius;
  }
}

// Robots act on the first body a search reports; which one comes first must not lean towards the
// wide leaders or towards one side of the search.
TEST(OverlapCapsule, TheFirstReportFavoursNoSizeAndNoSide) {
  engine::Rng rng(9);
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 1200; ++i) {
    bool leader = i % 40 == 0;
    bodies.push_back(MakeBody(leader ? "leader" : "member", {rng.Range(-40.0f, 40.0f), 0, rng.Range(-40.0f, 40.0f)},
                              leader ? kLeaderMass : kMemberMass, leader ? 1.3f : 0.38f));
  }
  PhysicsWorld::Step(kFrame);
  int leadersFirst = 0, westOfCentre = 0, probes = 200;
  for (int probe = 0; probe < probes; ++probe) {
    // Centres stay within 25 of the middle, so a search of radius 12 reaches 37 at most, inside
    // the 40 the crowd covers. Its west and east halves are therefore about equally filled, and a
    // lean cannot come from the crowd's edge.
    Vector3 at(rng.Range(-25.0f, 25.0f), 0, rng.Range(-25.0f, 25.0f));
    Collider* first = nullptr;
    // With a capacity of 1, the collider written is the first one reported. The assertion also
    // guards the dereference of first below.
    ASSERT_EQ(Search(at, 12, &first, 1, PhysicsWorld::kAllLayers), 1);
    leadersFirst += first->gameObject().name() == "leader";
    westOfCentre += PositionOf(first).x < at.x;
  }
  // The limits are loose because the picks are random: fewer than 40 leaders in 200 probes, and
  // between 60 and 140 picks to the west.
  EXPECT_LT(leadersFirst, probes / 5) << "one body in forty is a leader";
  EXPECT_GT(westOfCentre, probes * 3 / 10);
  EXPECT_LT(westOfCentre, probes * 7 / 10);
}

TEST(OverlapCapsule, BadArgumentsAreLoggedAndFindNothing) {
  MakeBody("member", {0, 0, 0});
  engine::LogCapture log;
  Collider* found[2];
  // The member at the origin would overlap each of these capsules if its arguments were valid, so
  // a result of 0 comes from the rejection. The three calls differ in their fault: no buffer, a
  // NaN end point, a negative radius.
  EXPECT_EQ(PhysicsWorld::OverlapCapsule({0, 0, 0}, {0, 1, 0}, 1, nullptr, 2, -1), 0);
  EXPECT_EQ(PhysicsWorld::OverlapCapsule({NAN, 0, 0}, {0, 1, 0}, 1, found, 2, -1), 0);
  EXPECT_EQ(PhysicsWorld::OverlapCapsule({0, 0, 0}, {0, 1, 0}, -1, found, 2, -1), 0);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 3u);
}

// The occlusion check: a ray from the camera towards the leader through buildings on layers 9, 10.
class RaycastThroughTown : public ::testing::Test {
 protected:
  // The trigger and the member stand in front of "near" on a layer of the mask, so if either were
  // counted it would come out as the nearest hit.
  void SetUp() override {
    MakeBox("near", {0, 0, 10}, {4, 20, 2}, 9);  // front face at z = 9
    MakeBox("far", {0, 0, 20}, {4, 20, 2}, 10);  // front face at z = 19
    MakeBox("other layer", {0, 0, 15}, {4, 20, 2}, 3);
    MakeBox("trigger", {0, 0, 5}, {4, 20, 2}, 9)->set_isTrigger(true);
    MakeBody("member in the way", {0, 0, 3}, kMemberMass, 0.5f, 9);  // not a box
  }
  int Cast(Ray ray, float distance, RaycastHit* hits, int capacity, int mask = Bit(9) | Bit(10)) {
    return PhysicsWorld::Raycast(ray, distance, hits, capacity, mask);
  }
  Ray forward{{0, 5, 0}, {0, 0, 1}};
};

TEST_F(RaycastThroughTown, HitsBoxesOfTheMaskNearestFirstIgnoringTriggers) {
  RaycastHit hits[10];
  ASSERT_EQ(Cast(forward, 100, hits, 10), 2);
  EXPECT_EQ(hits[0].gameObject()->name(), "near");
  EXPECT_FLOAT_EQ(hits[0].distance, 9);
  EXPECT_FLOAT_EQ(hits[0].point.z, 9);
  EXPECT_FLOAT_EQ(hits[0].normal.z, -1);
  EXPECT_EQ(hits[1].gameObject()->name(), "far");
  // The box on layer 3 now appears between the other two, its front face at z = 14. The trigger
  // and the capsule stay out even with every layer allowed.
  ASSERT_EQ(Cast(forward, 100, hits, 10, PhysicsWorld::kAllLayers), 3);
  EXPECT_EQ(hits[1].gameObject()->name(), "other layer");
}

TEST_F(RaycastThroughTown, StopsAtMaxDistanceAndCapacity) {
  RaycastHit hits[10];
  // The two distances bracket the front face at z = 9.
  EXPECT_EQ(Cast(forward, 8.9f, hits, 10), 0);
  EXPECT_EQ(Cast(forward, 9.1f, hits, 10), 1);
  RaycastHit one[1];
  ASSERT_EQ(Cast(forward, 100, one, 1), 1);
  EXPECT_EQ(one[0].gameObject()->name(), "near") << "the nearest is kept";
}

TEST_F(RaycastThroughTown, IsATrue3DRay) {
  RaycastHit hits[10];
  EXPECT_EQ(Cast({{0, 25, 0}, {0, 0, 1}}, 100, hits, 10), 0) << "passes over the 20-unit buildings";
  // From high above, down onto the near building's roof.
  ASSERT_EQ(Cast({{0, 50, 10}, {0, -1, 0}}, 100, hits, 10), 1);
  // The roof is at y = 20, so a ray starting at 50 travels 30.
  EXPECT_FLOAT_EQ(hits[0].distance, 30);
  EXPECT_FLOAT_EQ(hits[0].normal.y, 1);
  // A camera behind and above looking down at the leader behind the near building.
  Vector3 camera{0, 30, -10}, leader{0, 0, 14};
  // The offset is (0, -30, 24), about 38.4 long. The ray meets the near building's face at z = 9
  // at a height of 6.25, well below its roof. Passing the length as the maximum distance ends the
  // ray at the leader, so "far", which starts at z = 19, is not reached.
  Vector3 towards = leader - camera;
  ASSERT_EQ(Cast({camera, towards.normalized()}, towards.magnitude(), hits, 10), 1);
  EXPECT_EQ(hits[0].gameObject()->name(), "near");
}

TEST_F(RaycastThroughTown, ARayStartingInsideABoxDoesNotHitIt) {
  RaycastHit hits[10];
  // The start at z = 10 lies inside "near", which spans 9 to 11; its back face is not reported on
  // the way out either.
  ASSERT_EQ(Cast({{0, 5, 10}, {0, 0, 1}}, 100, hits, 10), 1);
  EXPECT_EQ(hits[0].gameObject()->name(), "far");
}

TEST(BoxCollider, WorldBoundsFollowPlacementRotationAndScale) {
  BoxCollider* box = MakeBox("b", {0, 0, 0}, {2, 4, 6});
  box->transform().set_position({10, 1, 0});
  box->transform().set_localScale({2, 1, 1});
  box->set_center({1, 2, 0});
  // The centre offset is scaled before the position is added: x = 10 + 2 · 1 = 12 and y = 1 + 2 =
  // 3. The width doubles from 2 to 4.
  engine::Bounds b = box->bounds();
  EXPECT_EQ(b.center, Vector3(12, 3, 0));
  EXPECT_EQ(b.size(), Vector3(4, 4, 6));
  box->transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
  // The earlier bounds are a copy, so they are read again after the turn. The quarter turn carries
  // the offset of 2 along x to -2 along z, and the x and z sizes swap.
  b = box->bounds();
  EXPECT_NEAR(b.center.x, 10, 1e-4);
  EXPECT_NEAR(b.center.z, -2, 1e-4);
  EXPECT_NEAR(b.size().x, 6, 1e-4);
  EXPECT_NEAR(b.size().z, 4, 1e-4);
}

TEST(Raycast, HitsComeNearestFirstWhicheverBoxWasMadeFirst) {
  const float depths[] = {10, 20, 30};
  // Starts sorted because next_permutation returns false once it wraps round to sorted order; from
  // here the loop visits all six orders.
  int order[] = {0, 1, 2};
  do {
    // Removes the boxes of the previous pass, which would otherwise add to the hits.
    engine::Runtime::Reset();
    // Each box is named after its rank in depth, not its turn in being made, so hit k must carry
    // the name k whatever the order.
    for (int i : order) MakeBox(std::to_string(i), {0, 0, depths[i]}, {4, 20, 2});
    RaycastHit hits[4];
    ASSERT_EQ(PhysicsWorld::Raycast({{0, 5, 0}, {0, 0, 1}}, 100, hits, 4), 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(hits[k].gameObject()->name(), std::to_string(k))
          << "made in the order " << order[0] << order[1] << order[2];
    }
  } while (std::next_permutation(std::begin(order), std::end(order)));
}

}  // namespace
