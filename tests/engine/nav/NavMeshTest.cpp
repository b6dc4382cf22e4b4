/*
 * Builds small navigation meshes from test geometry and checks their triangles, point lookup,
 * reachability and error handling. Geometry goes through NavMeshBuilder to a block of bytes and
 * from there through NavMesh::FromData to a usable mesh; the last two tests break the input of one
 * stage each. Areas are small numbers on the polygons, and a query's mask has one bit per area it
 * may use. On the plaza, area 4 is the street and area 7 the park.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestMeshes.h"
#include "engine/nav/NavArea.h"

using engine::NavArea;
using engine::NavMesh;
using engine::Vector3;

namespace {

// Three consecutive indices name the corners of one triangle. The cross product of two edges has
// the length of the parallelogram they span, so half of it is the triangle's area.
float TriangleArea(const engine::NavMeshTriangulation& t, size_t tri) {
  Vector3 a = t.vertices[static_cast<size_t>(t.indices[tri * 3])];
  Vector3 b = t.vertices[static_cast<size_t>(t.indices[tri * 3 + 1])];
  Vector3 c = t.vertices[static_cast<size_t>(t.indices[tri * 3 + 2])];
  return Vector3::Cross(b - a, c - a).magnitude() * 0.5f;
}

}  // namespace

TEST(NavMesh, TriangulationCarriesVolumeAreasAndLeavesBuildingsOut) {
  auto mesh = navtest::Build(navtest::Plaza());
  ASSERT_TRUE(mesh);
  const auto& t = mesh->CalculateTriangulation();
  // Areas are stored per triangle and indices per corner. The loop below relies on this ratio when
  // it reads i * 3 to i * 3 + 2.
  ASSERT_EQ(t.indices.size(), t.areas.size() * 3);
  float street = 0, park = 0;
  for (size_t i = 0; i < t.areas.size(); ++i) {
    ASSERT_TRUE(t.areas[i] == 4 || t.areas[i] == 7) << t.areas[i];
    (t.areas[i] == 7 ? park : street) += TriangleArea(t, i);
    Vector3 centre =
        (t.vertices[static_cast<size_t>(t.indices[i * 3])] + t.vertices[static_cast<size_t>(t.indices[i * 3 + 1])] +
         t.vertices[static_cast<size_t>(t.indices[i * 3 + 2])]) /
        3.0f;
    // The building reaches 2 units from the origin on both axes. Both conditions must hold for a
    // point to be inside, since a centre beside the building may still have a small x or z.
    EXPECT_FALSE(std::fabs(centre.x) < 2 && std::fabs(centre.z) < 2) << "a triangle inside the building";
    EXPECT_NEAR(centre.y, 0, 0.05f) << "the mesh lies on the ground";
  }
  // The park strip is 5 x 20 less the border kept clear by the agent's radius; the rest is street
  // less the building and its clearance.
  EXPECT_NEAR(park, 4.2f * 18.4f, 10.0f);
  // 276 less 27.04 is about 249 square units. The tolerance is wide because the mesh outline
  // follows grid cells and is simplified, so it doesn't match the ideal border exactly.
  EXPECT_NEAR(street, 15.0f * 18.4f - 5.2f * 5.2f, 25.0f);
}

TEST(NavMesh, SamplePositionKeepsToTheMaskAndTheDistance) {
  auto mesh = navtest::Build(navtest::Plaza());
  ASSERT_TRUE(mesh);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The found position is compared only when a hit is expected, so the cases without one leave the
  // position empty. From (8, 0, 3) the street begins 3 units away at x = 5: a search distance of 5
  // reaches it and a distance of 1 does not.
  struct Case {
    const char* what;
    Vector3 pos;
    float maxDistance;
    int mask;
    bool found;
    Vector3 expected;
    float tolerance;
  } cases[] = {
      {"street point is itself", {-5, 0, 3}, 1, NavArea::kAllAreas, true, {-5, 0, 3}, 0.001f},
      {"park point under a street-only mask moves to the park's edge",
       {8, 0, 3},
       5,
       NavArea::Bit(4),
       true,
       {5, 0, 3},
       0.4f},
      {"... unless the edge is too far", {8, 0, 3}, 1, NavArea::Bit(4), false, {}, 0},
      {"park point under a park mask is itself", {8, 0, 3}, 1, NavArea::Bit(7), true, {8, 0, 3}, 0.001f},
      {"point in the building goes to its clear edge", {-1.5f, 0, 0}, 3, NavArea::kAllAreas, true, {-2.6f, 0, 0}, 0.4f},
      {"point above the ground drops onto it", {-5, 1.5f, 3}, 2, NavArea::kAllAreas, true, {-5, 0, 3}, 0.01f},
      {"far outside the arena", {50, 0, 0}, 10, NavArea::kAllAreas, false, {}, 0},
      {"empty mask finds nothing", {-5, 0, 3}, 5, 0, false, {}, 0},
      {"not a number", {nan, 0, 0}, 5, NavArea::kAllAreas, false, {}, 0},
      {"negative distance", {-5, 0, 3}, -1, NavArea::kAllAreas, false, {}, 0},
  };
  for (const Case& c : cases) {
    // Starts far from the expected points, so a call that returns true without writing a position
    // fails the distance check.
    Vector3 hit{99, 99, 99};
    bool found = mesh->SamplePosition(c.pos, c.maxDistance, c.mask, hit);
    EXPECT_EQ(found, c.found) << c.what;
    if (found && c.found) {
      EXPECT_LE(Vector3::Distance(hit, c.expected), c.tolerance) << c.what;
    }
  }
}

TEST(NavMesh, ReachabilityFollowsConnectionsAndMasks) {
  auto islands = navtest::Islands();
  auto corridor = navtest::Corridor();
  ASSERT_TRUE(islands && corridor);
  // The mesh pointers are borrowed from islands and corridor, which live until the end of the
  // test. In the corridor the start lies in area 4 and the corner in area 5, so a mask with just
  // one of the two blocks the route.
  struct Case {
    const char* what;
    const NavMesh* mesh;
    Vector3 from, to;
    int mask;
    bool reachable;
  } cases[] = {
      {"same island", islands.get(), {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f}, NavArea::kAllAreas, true},
      {"other island", islands.get(), {0.5f, 0, 0.5f}, {6, 0, 1}, NavArea::kAllAreas, false},
      {"off the mesh", islands.get(), {0.5f, 0, 0.5f}, {20, 0, 20}, NavArea::kAllAreas, false},
      {"round the corner", corridor.get(), {1, 0, 1}, {9, 0, 11}, NavArea::kAllAreas, true},
      {"corner area masked out", corridor.get(), {1, 0, 1}, {9, 0, 11}, NavArea::Bit(4), false},
      {"start area masked out", corridor.get(), {1, 0, 1}, {9, 0, 11}, NavArea::Bit(5), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.mesh->IsReachable(c.from, c.to, c.mask), c.reachable) << c.what;
}

TEST(NavMesh, BadGeometryOrSettingsFailWithAReason) {
  // Every entry spoils one thing in an otherwise valid plaza, so a failure can be traced to that
  // fault. Seven vertices per polygon is one more than Detour's limit of six.
  struct Case {
    const char* what;
    void (*spoil)(engine::NavMeshSource&, engine::NavMeshSettings&);
  } cases[] = {
      {"no ground", [](engine::NavMeshSource& s, engine::NavMeshSettings&) { s.vertices.clear(); }},
      {"index out of range", [](engine::NavMeshSource& s, engine::NavMeshSettings&) { s.indices[2] = 9; }},
      {"not a number", [](engine::NavMeshSource& s, engine::NavMeshSettings&) { s.vertices[1].x = NAN; }},
      {"ground area 0", [](engine::NavMeshSource& s, engine::NavMeshSettings&) { s.groundArea = 0; }},
      {"volume of two corners",
       [](engine::NavMeshSource& s, engine::NavMeshSettings&) { s.volumes[0].outline.resize(2); }},
      {"volume area 16", [](engine::NavMeshSource& s, engine::NavMeshSettings&) { s.volumes[0].area = 16; }},
      {"flat obstacle", [](engine::NavMeshSource& s, engine::NavMeshSettings&) { s.obstacles[0].size.y = 0; }},
      {"zero cell size", [](engine::NavMeshSource&, engine::NavMeshSettings& k) { k.cellSize = 0; }},
      {"seven vertices per polygon", [](engine::NavMeshSource&, engine::NavMeshSettings& k) { k.vertsPerPoly = 7; }},
      {"ground too large for the cells",
       [](engine::NavMeshSource&, engine::NavMeshSettings& k) { k.cellSize = 0.001f; }},
      {"everything covered",
       [](engine::NavMeshSource& s, engine::NavMeshSettings&) {
         // The ground is 20 by 20, so an obstacle of 30 by 30 leaves nothing to walk on. The input
         // is well formed, but an empty mesh still counts as a failure.
         s.obstacles[0].size = {30, 4, 30};
       }},
  };
  for (const Case& c : cases) {
    // Built again for each case, so that faults don't pile up.
    engine::NavMeshSource src = navtest::Plaza();
    engine::NavMeshSettings settings;
    c.spoil(src, settings);
    std::string error;
    // An empty result is the sign of failure, and the reason is in error.
    EXPECT_TRUE(engine::NavMeshBuilder::Build(src, settings, error).empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(NavMesh, DamagedDataIsRefusedNotRead) {
  std::string error;
  auto good = engine::NavMeshBuilder::Build(navtest::Plaza(), {}, error);
  ASSERT_FALSE(good.empty()) << error;
  // No bytes, a tile cut in half, and a block of the right size filled with one value. The last
  // has no valid header, although its length is right.
  std::vector<std::vector<unsigned char>> bad = {
      {},
      std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
      std::vector<unsigned char>(good.size(), 0xab),
  };
  // A header that claims more polygons than the data holds (the count is its seventh int).
  bad.push_back(good);
  // Byte 24 is the low byte of the seventh four-byte int on a little-endian machine. Flipping this
  // bit changes the count by 64, for example from 10 to 74, while the data keeps its size.
  bad.back()[24] ^= 0x40;
  for (size_t i = 0; i < bad.size(); ++i) {
    error.clear();
    EXPECT_EQ(NavMesh::FromData(bad[i], error), nullptr) << i;
    EXPECT_FALSE(error.empty()) << i;
  }
  // The untouched bytes must still load; otherwise a loader that refuses everything would pass the
  // loop above.
  EXPECT_NE(NavMesh::FromData(good, error), nullptr);
}
