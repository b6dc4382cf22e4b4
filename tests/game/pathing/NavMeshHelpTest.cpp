/*
 * Checks the helper that gives random points on the mesh, limited to one area type. It collects an
 * area's triangles from the active mesh the first time they are asked for and keeps them, so later
 * draws work without the mesh. Areas with no triangles yield a logged message and the zero vector.
 */
#include "game/pathing/NavMeshHelp.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/TestMeshes.h"

using engine::Vector3;
using game::NavMeshHelp;

namespace {

// A street square [0,4]x[0,4] split in two triangles (area 4) and one park triangle (area 7) beside it.
std::shared_ptr<engine::NavMesh> StreetAndPark() {
  return navtest::FromPolygons({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}, {8, 0, 0}},
                               {{0, 1, 2}, {0, 2, 3}, {1, 4, 2}}, {4, 4, 7});
}

class NavMeshHelpTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::NavMesh::SetActive(StreetAndPark()); }
  void TearDown() override { engine::NavMesh::SetActive(nullptr); }
  NavMeshHelp* Create() { return engine::SceneObject::Create("Arena")->AddComponent<NavMeshHelp>(); }
};

}  // namespace

// With a single triangle there is nothing left to choose, so all 50 draws must give the same
// point, weighted a quarter, a quarter and a half.
TEST_F(NavMeshHelpTest, OneTriangleAreaAlwaysGivesItsWeightedCentre) {
  NavMeshHelp* help = Create();
  const std::vector<int>& park = help->CheckAreaData(7);
  ASSERT_EQ(park.size(), 3u);
  Vector3 a = help->vertices[static_cast<size_t>(park[0])], b = help->vertices[static_cast<size_t>(park[1])],
          c = help->vertices[static_cast<size_t>(park[2])];
  Vector3 centre = a * 0.25f + b * 0.25f + c * 0.5f;
  for (int i = 0; i < 50; ++i) EXPECT_LT(Vector3::Distance(help->GetNavMeshRandomPos(7), centre), 1e-5f);
}

TEST_F(NavMeshHelpTest, CachesPreAreaOnCreationAndEachAreaOnce) {
  NavMeshHelp* help = Create();
  EXPECT_EQ(NavMeshHelp::Instance(), help);
  // Checked with count first, because the operator[] on the next line would itself insert an empty
  // entry.
  ASSERT_EQ(help->indices.count(4), 1u) << "the default area is cached on creation";
  EXPECT_EQ(help->indices[4].size(), 6u);
  const std::vector<int>* first = &help->CheckAreaData(7);
  // The mesh going away afterwards changes nothing for areas already cached.
  engine::NavMesh::SetActive(nullptr);
  // The same address shows that the stored list was returned and not built again.
  EXPECT_EQ(&help->CheckAreaData(7), first);
  for (int i = 0; i < 50; ++i) {
    Vector3 p = help->GetNavMeshRandomPos();
    EXPECT_TRUE(p.x > 0 && p.x < 4 && p.z > 0 && p.z < 4) << "inside the street square";
  }
}

TEST_F(NavMeshHelpTest, AreaWithoutTrianglesIsReportedNotFatal) {
  NavMeshHelp* help = Create();
  engine::LogCapture log;
  EXPECT_EQ(help->GetNavMeshRandomPos(9), Vector3::zero());
  EXPECT_TRUE(log.Contains("NavMeshHelp: area 9 has no triangle"));

  engine::NavMesh::SetActive(nullptr);
  // Created while no mesh is active, so there is nothing to cache yet; the area has to be looked
  // up again once a mesh appears.
  NavMeshHelp* early = Create();
  EXPECT_TRUE(early->CheckAreaData(7).empty()) << "no mesh yet";
  engine::NavMesh::SetActive(StreetAndPark());
  EXPECT_EQ(early->CheckAreaData(7).size(), 3u) << "an empty answer without a mesh is not cached";
}
