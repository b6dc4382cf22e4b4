/*
 * Asks PathQuery for routes over small test meshes and checks the waypoints, the status and how
 * the answer was found. Compute answers a request in one call, while Begin and Continue spread the
 * search over several; both leave their result in waypoints. A request may allow a line-of-sight
 * shortcut that skips the search when nothing is in the way. The last test sends many random
 * requests round a building to cover what the fixed cases don't.
 */
#include "engine/nav/PathQuery.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestMeshes.h"
#include "engine/core/Random.h"

using engine::NavArea;
using engine::PathQuery;
using engine::PathRequest;
using engine::PathShortcut;
using engine::PathStatus;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_LT(Vector3::Distance(a, b), 0.02f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

// Whether the segment pq (in x-z) passes through the open square |x|, |z| < half.
bool CrossesSquare(Vector3 p, Vector3 q, float half) {
  // Tests 201 evenly spaced points, both ends included; a segment 20 long is sampled every 0.1.
  // The comparison is strict, so a path that runs along the edge does not count as crossing.
  for (int i = 0; i <= 200; ++i) {
    Vector3 s = Vector3::Lerp(p, q, static_cast<float>(i) / 200.0f);
    if (std::fabs(s.x) < half && std::fabs(s.z) < half) return true;
  }
  return false;
}

}  // namespace

TEST(PathQuery, ClearLineIsAnsweredWithoutASearch) {
  PathQuery query(navtest::Corridor());
  // Both ways must give the same two waypoints. The flag tells them apart, because with None the
  // search has to run even though the line is clear.
  for (PathShortcut shortcut : {PathShortcut::LineOfSight, PathShortcut::None}) {
    ASSERT_EQ(query.Compute({{1, 0, 1}, {1, 0, 11}, NavArea::kAllAreas, shortcut}), PathStatus::Succeeded);
    ASSERT_EQ(query.waypoints().size(), 2u);
    ExpectNear(query.waypoints()[0], {1, 0, 1}, "starts at the start");
    ExpectNear(query.waypoints()[1], {1, 0, 11}, "ends at the end");
    EXPECT_EQ(query.usedLineOfSight(), shortcut == PathShortcut::LineOfSight);
  }
}

TEST(PathQuery, BlockedLineTurnsAtTheCorner) {
  PathQuery query(navtest::Corridor());
  for (PathShortcut shortcut : {PathShortcut::LineOfSight, PathShortcut::None}) {
    ASSERT_EQ(query.Compute({{1, 0, 1}, {9, 0, 11}, NavArea::kAllAreas, shortcut}), PathStatus::Succeeded);
    ASSERT_EQ(query.waypoints().size(), 3u);
    ExpectNear(query.waypoints()[0], {1, 0, 1}, "start");
    // The path is pulled tight round the inside of the bend, so its one turn lies exactly on the
    // mesh corner.
    ExpectNear(query.waypoints()[1], {2, 0, 10}, "corner");
    ExpectNear(query.waypoints()[2], {9, 0, 11}, "end");
    EXPECT_FALSE(query.usedLineOfSight());
    EXPECT_TRUE(query.reachedEnd());
  }
}

TEST(PathQuery, SlicedSearchGivesTheSamePathAsAWholeOne) {
  PathQuery query(navtest::Corridor());
  PathRequest request{{1, 0, 1}, {9, 0, 11}};
  ASSERT_EQ(query.Begin(request), PathStatus::InProgress);
  PathStatus status;
  // Counts the calls that left the search unfinished. With none, the sliced path would not have
  // been tested.
  int calls = 0;
  while ((status = query.Continue(1)) == PathStatus::InProgress) ++calls;
  EXPECT_GE(calls, 1) << "one iteration per call must not finish a three-polygon search";
  ASSERT_EQ(status, PathStatus::Succeeded);
  // A copy, because the Compute below replaces the waypoints of the same query.
  std::vector<Vector3> sliced = query.waypoints();
  ASSERT_EQ(query.Compute(request), PathStatus::Succeeded);
  EXPECT_EQ(sliced, query.waypoints());
}

TEST(PathQuery, UnreachableEndGivesThePathToTheClosestPoint) {
  PathQuery query(navtest::Corridor());
  // Without area 5 the corner square is closed, so the walk ends at the top of the first leg.
  ASSERT_EQ(query.Compute({{1, 0, 1}, {9, 0, 11}, NavArea::Bit(4)}), PathStatus::Succeeded);
  // Succeeded means that a path was found, not that it arrives. Callers have to ask reachedEnd to
  // tell a partial path from a complete one.
  EXPECT_FALSE(query.reachedEnd());
  ASSERT_FALSE(query.waypoints().empty());
  Vector3 last = query.waypoints().back();
  // Of the first leg, (2, 0, 10) is nearest to the end at (9, 0, 11); the bounds leave a little
  // room round that point.
  EXPECT_LE(last.z, 10.01f);
  EXPECT_GE(last.x, 1.9f);
}

TEST(PathQuery, BadRequestsFailWithAReason) {
  PathQuery query(navtest::Islands());
  // A query without a mesh can be constructed; the failure appears when it is asked for a path.
  PathQuery noMesh(nullptr);
  struct Case {
    const char* what;
    PathQuery* query;
    PathRequest request;
  } cases[] = {
      {"start far from the mesh", &query, {{40, 0, 40}, {1, 0, 1}}},
      {"end far from the mesh", &query, {{1, 0, 1}, {40, 0, 40}}},
      {"not a number", &query, {{NAN, 0, 1}, {1, 0, 1}}},
      {"no mesh", &noMesh, {{1, 0, 1}, {1, 0, 1.5f}}},
      {"nothing admitted by the mask", &query, {{1, 0, 1}, {1.5f, 0, 1}, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.query->Compute(c.request), PathStatus::Failed) << c.what;
    EXPECT_FALSE(c.query->error().empty()) << c.what;
    // A failed request must leave no waypoints, so a caller can't follow a route by mistake.
    EXPECT_TRUE(c.query->waypoints().empty()) << c.what;
  }
}

TEST(PathQuery, PathsRoundABuildingNeverCutThroughIt) {
  PathQuery query(navtest::Build(navtest::Plaza()));
  // The fixed seed makes the requests the same on each run, so a reported request number can be
  // found again.
  engine::Rng rng(7);
  // Points on the open ground, clear of the building and its margin.
  auto point = [&rng] {
    Vector3 p;
    // Draws again while the point falls in the square of 3 round the origin. The mesh starts about
    // 2.6 from the origin, so the accepted points lie on it and don't get moved.
    do p = {rng.Range(-8.5f, 8.5f), 0, rng.Range(-8.5f, 8.5f)};
    while (std::fabs(p.x) < 3 && std::fabs(p.z) < 3);
    return p;
  };
  int searched = 0;
  for (int i = 0; i < 200; ++i) {
    Vector3 a = point(), b = point();
    ASSERT_EQ(query.Compute({a, b}), PathStatus::Succeeded) << "request " << i;
    const auto& w = query.waypoints();
    // Tests against the building's own half width of 2, not the wider margin, so a path may touch
    // the margin's corners. Writing k + 1 < size avoids the unsigned wrap of size - 1 on an empty
    // path.
    for (size_t k = 0; k + 1 < w.size(); ++k) ASSERT_FALSE(CrossesSquare(w[k], w[k + 1], 2.0f)) << "request " << i;
    EXPECT_LT(Vector3::Distance(w.front(), a), 0.01f) << "the path starts at the start end";
    EXPECT_LT(Vector3::Distance(w.back(), b), 0.01f);
    searched += query.usedLineOfSight() ? 0 : 1;
  }
  // Without this, the test could pass on straight lines alone and say nothing about routes round
  // the building.
  EXPECT_GT(searched, 20) << "enough requests had to go round the building";
}
