/*
 * Loads the arena scene for the shipped arenas and compares the live objects with the ArenaData
 * they came from. SetUp registers the scene with a data file and a cache directory, and Load then
 * builds it and hands back the ArenaLayout holding the data. The tests look at that layout, at
 * scene objects found by name and at the active NavMesh, which is global state and so is cleared
 * after each test. A separate test without the fixture covers an arena file that cannot be read.
 */
#include "content/arena/ArenaScene.h"

#include <gtest/gtest.h>

#include "ShippedArena.h"

#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaLayout.h"
#include "content/arena/BuildingModel.h"
#include "content/city/CityOutskirts.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/ScratchDirectory.h"
#include "game/pathing/NavMeshHelp.h"
#include "game/roster/GameConfig.h"

using engine::NavArea;
using engine::NavMesh;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Every arena a player can choose loads, walks and caches alike.
class ArenaSceneTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Registering comes first because LoadScene finds the arena by its scene name. The test calls
  // Load itself, so it can decide what to observe around the loading.
  void SetUp() override { content::RegisterArenaScene({ShippedArenaFile(GetParam()), cache.path()}); }
  void TearDown() override { NavMesh::SetActive(nullptr); }
  // The layout belongs to the loaded scene, so the pointer must not be used after an unload or
  // another Load. It may be null, which callers assert on first.
  static content::ArenaLayout* Load() {
    EXPECT_TRUE(engine::SceneManager::LoadScene(content::kArenaScene));
    return engine::FindObjectOfType<content::ArenaLayout>();
  }
  // gtest makes a new fixture object per test, so this directory is not shared between tests and a
  // cache file found in it comes from the same test's loading.
  ScratchDirectory cache;
};

// The 0.01 search distance makes this a test of standing on the mesh rather than near it. A mask
// narrows it to chosen area codes; the snapped point is thrown away.
bool OnMesh(const NavMesh& mesh, Vector3 p, int mask = NavArea::kAllAreas) {
  Vector3 hit;
  return mesh.SamplePosition(p, 0.01f, mask, hit);
}

// GetParam() returns one of these names, which picks the data file and is also the stem of the
// cached mesh's file name.
INSTANTIATE_TEST_SUITE_P(Arenas, ArenaSceneTest, ::testing::ValuesIn(kShippedArenas));

}  // namespace

TEST_P(ArenaSceneTest, BuildsBuildingsUnderTheOccluderParentAndActivatesTheMesh) {
  content::ArenaLayout* layout = Load();
  ASSERT_NE(layout, nullptr);
  std::shared_ptr<NavMesh> mesh = NavMesh::Active();
  ASSERT_TRUE(mesh);
  // The singleton must be the component on this very layout, not one left from an earlier scene.
  EXPECT_EQ(game::NavMeshHelp::Instance(), layout->GetComponent<game::NavMeshHelp>());
  EXPECT_FALSE(game::NavMeshHelp::Instance()->CheckAreaData(4).empty());

  engine::Transform* occluders = layout->transform().Find("Occluders");
  ASSERT_NE(occluders, nullptr);
  // The arena's buildings and the scenery's round it, which fade the same way.
  ASSERT_EQ(static_cast<size_t>(occluders->childCount()),
            layout->data.buildings.size() + content::CityOutskirts::Layout(layout->data).buildings.size());
  // Together with the equality above, this proves that the scenery added at least one building;
  // with none, the sum would still match.
  EXPECT_GT(occluders->childCount(), static_cast<int>(layout->data.buildings.size()));
  for (engine::Transform* child : occluders->children()) {
    SceneObject& b = child->gameObject();
    EXPECT_TRUE(b.layer() == 9 || b.layer() == 10) << b.name();
    auto* box = b.GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << b.name();
    ASSERT_NE(b.GetComponent<content::BuildingModel>(), nullptr) << b.name();
    EXPECT_TRUE(box->isActiveAndEnabled());
    // Nothing under a building is walkable, and its box stands on the ground.
    EXPECT_FALSE(OnMesh(*mesh, box->bounds().center.flat())) << b.name();
    EXPECT_NEAR(box->bounds().min().y, 0, 1e-4f) << b.name();
  }
  // The mesh keeps clear of every building by most of the agent's radius (0.5), so walkers that cut
  // a corner by their stop distance still pass outside it.
  float closest = 1e9f;
  // Finds the smallest distance, seen from above, between a mesh vertex and a building's box. On
  // each axis the gap is 0 while the vertex lies within the box's extent, so a vertex 0.3 past the
  // side in x and 0.4 past it in z is 0.5 away.
  for (Vector3 v : mesh->CalculateTriangulation().vertices) {
    for (engine::Transform* child : occluders->children()) {
      engine::Bounds b = child->gameObject().GetComponent<engine::BoxCollider>()->bounds();
      float dx = std::max(0.0f, std::fabs(v.x - b.center.x) - b.extents.x);
      float dz = std::max(0.0f, std::fabs(v.z - b.center.z) - b.extents.z);
      closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
    }
  }
  EXPECT_GE(closest, 0.4f);
  // Every area code the data names is in the mesh, streets (4) included.
  std::set<int> codes(mesh->CalculateTriangulation().areas.begin(), mesh->CalculateTriangulation().areas.end());
  for (int code : {4, 5, 6, 7}) EXPECT_EQ(codes.count(code), 1u) << code;
}

TEST_P(ArenaSceneTest, EverySpawnPointStandsOnTheMeshAndReachesEveryOther) {
  content::ArenaLayout* layout = Load();
  ASSERT_NE(layout, nullptr);
  std::shared_ptr<NavMesh> mesh = NavMesh::Active();
  ASSERT_TRUE(mesh);
  const content::ArenaData& data = layout->data;
  // Collects the player's start, the robots' starts, and both the spawn position and the wander
  // centre of the spawners, so that one loop can check them alike.
  std::vector<Vector3> points = {data.player.position};
  for (const auto& r : data.robots) points.push_back(r.position);
  for (const auto& s : data.spawners) {
    points.push_back(s.spawn.position);
    points.push_back(s.wander.center);
  }
  for (Vector3 p : points) {
    EXPECT_TRUE(OnMesh(*mesh, p)) << p.x << ", " << p.z;
    // Reachability is asked from the player's start, which ties the points together through one
    // common place instead of testing each pair.
    EXPECT_TRUE(mesh->IsReachable(data.player.position, p, NavArea::kAllAreas)) << p.x << ", " << p.z;
  }
  for (const auto& r : data.robots) {
    // The mask holds just the bit of area 4, so a robot standing on a pavement or in a park fails
    // here even though it is on the mesh.
    EXPECT_TRUE(OnMesh(*mesh, r.position, NavArea::Bit(4))) << "robots start on a street";
    // Facing the middle of the map.
    Vector3 facing = engine::Quaternion::Euler(r.angle) * Vector3::forward();
    // The player's start serves as the middle. A dot product of unit vectors above 0.9 allows
    // about 25 degrees of error.
    EXPECT_GT(Vector3::Dot(facing, (data.player.position - r.position).normalized()), 0.9f);
  }
  ASSERT_NE(SceneObject::Find("PlayerBornPos"), nullptr);
  ASSERT_NE(SceneObject::Find("RobotMoveRang"), nullptr);
  EXPECT_EQ(SceneObject::Find("RobotBornPos")->transform().childCount(), static_cast<int>(data.robots.size()));
  engine::Transform& spawners = SceneObject::Find("Spawners")->transform();
  ASSERT_EQ(spawners.childCount(), static_cast<int>(data.spawners.size()));
  // Relies on the children of Spawners having the same order as data.spawners, so child i is
  // compared with entry i.
  for (size_t i = 0; i < data.spawners.size(); ++i) {
    engine::Transform* range = spawners.GetChild(static_cast<int>(i))->Find("Range");
    ASSERT_NE(range, nullptr);
    ASSERT_NE(spawners.GetChild(static_cast<int>(i))->Find("BornPos"), nullptr);
    auto* box = range->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->bounds().size().x, data.spawners[i].wander.size.x) << "the wander box reads as authored";
  }
}

// ApplyTo copies the spawn data from the layout into a GameConfig. The last robot is compared
// after the sizes, so a short list stops the test before back() is read.
TEST_P(ArenaSceneTest, SpawnDataReachesTheTuningRecord) {
  content::ArenaLayout* layout = Load();
  ASSERT_NE(layout, nullptr);
  game::GameConfig config;
  layout->ApplyTo(config);
  EXPECT_EQ(config.playerBornPos, layout->data.player.position);
  ASSERT_EQ(config.robotBornPos.size(), layout->data.robots.size());
  EXPECT_EQ(config.robotBornAngle.back(), layout->data.robots.back().angle);
  ASSERT_TRUE(config.robotMoveRang);
  EXPECT_EQ(config.robotMoveRang->bounds().size().x, layout->data.robotWander.size.x);
}

// Bodies shoved against the border stay on the map, whether a wall is met low or high.
TEST_P(ArenaSceneTest, WallsCloseTheGroundInFromTheFloorToTheirFullHeight) {
  content::ArenaLayout* layout = Load();
  ASSERT_NE(layout, nullptr);
  const engine::Vector2 lo = layout->data.groundMin, hi = layout->data.groundMax, mid = (lo + hi) * 0.5f;
  // Four starting points half a unit inside the middle of each side, with the direction leading
  // out. These are ground coordinates: their y becomes z when the ray is made.
  const struct {
    engine::Vector2 from, out;
  } borders[] = {{{mid.x, lo.y + 0.5f}, {0, -1}},
                 {{mid.x, hi.y - 0.5f}, {0, 1}},
                 {{lo.x + 0.5f, mid.y}, {-1, 0}},
                 {{hi.x - 0.5f, mid.y}, {1, 0}}};
  for (const auto& border : borders) {
    // The two heights lie just above the floor and just below the wall's top, so a wall that
    // floats or is too low is missed by one of the rays.
    for (float height : {0.1f, content::ArenaBuilder::kWallHeight - 0.1f}) {
      engine::Ray ray{{border.from.x, height, border.from.y}, {border.out.x, 0, border.out.y}};
      engine::RaycastHit hits[8];
      // A length of 3 from half a unit inside looks up to 2.5 units past the border. Other
      // colliders may be hit as well, so the loop accepts a Wall anywhere among the hits.
      const int n = engine::PhysicsWorld::Raycast(ray, 3, hits, 8);
      bool wall = false;
      for (int i = 0; i < n; ++i) wall |= hits[i].gameObject()->name() == "Wall";
      EXPECT_TRUE(wall) << "no wall at height " << height << " beyond " << border.from.x << "," << border.from.y;
    }
  }
}

TEST_P(ArenaSceneTest, TheMeshIsCachedInTheDataDirectoryAndUnloadingDropsIt) {
  Load();
  ASSERT_TRUE(std::filesystem::exists(cache / (std::string(GetParam()) + ".navmesh")));
  // Keeping this shared pointer holds the first mesh alive through the second load. Its address
  // then cannot be reused, which makes the inequality below meaningful, and its triangles can
  // still be compared.
  auto built = NavMesh::Active();
  // The capture starts after the first load, whose building of the mesh would otherwise be logged
  // here too.
  engine::LogCapture log;
  Load();
  EXPECT_NE(NavMesh::Active(), built);
  for (const engine::LogLine& line : log.lines())
    EXPECT_EQ(line.text.rfind("navigation mesh built", 0), std::string::npos) << "the second load reads the cache";
  EXPECT_EQ(NavMesh::Active()->CalculateTriangulation().indices, built->CalculateTriangulation().indices);
  engine::Scene* scene = engine::SceneManager::GetSceneByName(content::kArenaScene);
  ASSERT_NE(scene, nullptr);
  engine::SceneManager::UnloadSceneAsync(scene);
  // The unload is asynchronous, so a frame is run before its effect is checked.
  engine::Runtime::Step(1.0f / 30);
  EXPECT_FALSE(NavMesh::Active()) << "the mesh goes with its scene";
}

// A missing file is not fatal to the scene: LoadScene still succeeds and an Arena object exists,
// but the reason is logged and no mesh is active.
TEST(ArenaScene, MissingDataLoadsAnEmptyArenaWithAnError) {
  content::RegisterArenaScene({"/nonexistent/arena.json", {}});
  engine::LogCapture log;
  EXPECT_TRUE(engine::SceneManager::LoadScene(content::kArenaScene));
  EXPECT_TRUE(log.Contains("the arena is missing: cannot read the arena file /nonexistent/arena.json"));
  EXPECT_NE(SceneObject::Find("Arena"), nullptr);
  EXPECT_FALSE(NavMesh::Active());
}
