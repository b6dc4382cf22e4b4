/*
 * Loads a navigation mesh through a file cache and checks when the file is used and when the mesh
 * is built again. LoadOrBuild takes the geometry, the settings and the file path, and reports
 * through fromCache which way it went. The tests call it repeatedly on one path, so the file left
 * by one call decides the outcome of the next.
 */
#include "engine/nav/NavMeshCache.h"

#include <gtest/gtest.h>

#include "TestMeshes.h"
#include "engine/core/Log.h"
#include "engine/prefs/ScratchDirectory.h"

using engine::NavMeshCache;

TEST(NavMeshCache, SecondLoadReadsTheFileAndChangedGeometryRebuilds) {
  ScratchDirectory dir;
  // The test doesn't create the "cache" folder itself; LoadOrBuild has to make sure that the file
  // can be written there.
  auto file = dir / "cache" / "arena.navmesh";
  auto src = navtest::Plaza();
  auto first = NavMeshCache::LoadOrBuild(src, {}, file);
  ASSERT_TRUE(first.mesh) << first.error;
  EXPECT_FALSE(first.fromCache);
  ASSERT_TRUE(std::filesystem::exists(file));

  auto second = NavMeshCache::LoadOrBuild(src, {}, file);
  ASSERT_TRUE(second.mesh);
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.mesh->CalculateTriangulation().indices, first.mesh->CalculateTriangulation().indices);

  src.obstacles[0].center.x += 1;
  auto moved = NavMeshCache::LoadOrBuild(src, {}, file);
  ASSERT_TRUE(moved.mesh);
  EXPECT_FALSE(moved.fromCache) << "a moved building must rebuild the mesh";
  engine::NavMeshSettings wider;
  wider.agentRadius = 1.0f;
  EXPECT_FALSE(NavMeshCache::LoadOrBuild(src, wider, file).fromCache) << "new settings must rebuild the mesh";
  // The rebuild for the wider agent replaced the file, so the same geometry and settings now hit
  // the cache.
  EXPECT_TRUE(NavMeshCache::LoadOrBuild(src, wider, file).fromCache);
}

TEST(NavMeshCache, DamagedOrUnwritableFilesCostOnlyARebuild) {
  ScratchDirectory dir;
  auto file = dir / "arena.navmesh";
  auto src = navtest::Plaza();
  ASSERT_TRUE(NavMeshCache::LoadOrBuild(src, {}, file).mesh);
  std::string bytes = ScratchDirectory::Read(file);
  // Half a file, ten bytes and an empty file. Each rebuild writes a good file again, so the damage
  // is written anew on every pass.
  for (std::string damaged : {bytes.substr(0, bytes.size() / 2), bytes.substr(0, 10), std::string()}) {
    ScratchDirectory::Write(file, damaged);
    // Created inside the loop, so that a warning from an earlier pass can't satisfy the check
    // below.
    engine::LogCapture log;
    auto load = NavMeshCache::LoadOrBuild(src, {}, file);
    ASSERT_TRUE(load.mesh);
    EXPECT_FALSE(load.fromCache);
    EXPECT_GT(log.CountAtLeast(engine::LogLevel::Warning), 0u);
  }
  // One flipped byte inside the mesh data is caught by the checksum.
  bytes[bytes.size() - 5] ^= 0x10;
  ScratchDirectory::Write(file, bytes);
  EXPECT_FALSE(NavMeshCache::LoadOrBuild(src, {}, file).fromCache);
  EXPECT_TRUE(NavMeshCache::LoadOrBuild(src, {}, file).fromCache) << "the rebuild replaced the damaged file";

  // A directory where the file should be: the mesh is still built.
  std::filesystem::create_directories(dir / "blocked.navmesh");
  auto blocked = NavMeshCache::LoadOrBuild(src, {}, dir / "blocked.navmesh");
  EXPECT_TRUE(blocked.mesh);
}
