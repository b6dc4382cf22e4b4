#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/app/SceneObjectPool.h"

using engine::Handle;
using engine::SceneObject;
using game::SceneObjectPool;

namespace {

class Pool : public ::testing::Test {
 protected:
  SceneObject* templ = SceneObject::Create("Body");
  SceneObjectPool pool;
  std::vector<std::string> calls;

  void SetUp() override {
    pool.Builded = [&](SceneObject&) { calls.push_back("Builded"); };
    pool.Spawned = [&](SceneObject&) { calls.push_back("Spawned"); };
    pool.Recycled = [&](SceneObject&) { calls.push_back("Recycled"); };
  }
};

TEST_F(Pool, FirstSpawnBuildsOneCopyAndReusesOldestFirst) {
  pool.CreatePool(templ, 0);
  SceneObject* a = pool.Spawn();
  EXPECT_EQ(calls, (std::vector<std::string>{"Builded", "Spawned"}));
  EXPECT_EQ(pool.freeCount(), 0u);
  SceneObject* b = pool.Spawn();
  EXPECT_NE(a, b);
  EXPECT_TRUE(pool.Recycle(a));
  EXPECT_TRUE(pool.Recycle(b));
  EXPECT_EQ(pool.Spawn(), a);
  EXPECT_EQ(pool.Spawn(), b);
}

TEST_F(Pool, RecyclingTwiceOrAStrangerIsRefusedWithItsMessage) {
  pool.CreatePool(templ, 0);
  SceneObject* a = pool.Spawn();
  engine::LogCapture log;
  EXPECT_TRUE(pool.Recycle(a));
  EXPECT_FALSE(pool.Recycle(a));
  EXPECT_FALSE(pool.Recycle(templ));
  EXPECT_EQ(log.Count(a->name() + " not belong to pool!"), 1u);
  EXPECT_EQ(log.Count("Body not belong to pool!"), 1u);
  EXPECT_EQ(pool.freeCount(), 1u);
}

TEST_F(Pool, FreeCopiesDestroyedElsewhereAreSkipped) {
  std::vector<SceneObject*> built;
  pool.Builded = [&](SceneObject& o) { built.push_back(&o); };
  pool.CreatePool(templ, 3);
  engine::DestroyImmediate(built[0]);
  EXPECT_EQ(pool.Spawn(), built[1]) << "the dead oldest copy is dropped";
  engine::DestroyImmediate(built[2]);
  SceneObject* fresh = pool.Spawn();
  EXPECT_EQ(built.size(), 4u) << "every free copy was dead, so a new one was built";
  EXPECT_EQ(fresh, built[3]);
  EXPECT_EQ(pool.freeCount(), 0u);
}

TEST_F(Pool, SecondCreateAndEmptyTemplate) {
  engine::LogCapture log;
  SceneObjectPool empty;
  empty.CreatePool(nullptr, 3);
  EXPECT_EQ(empty.templateObject(), nullptr);
  EXPECT_TRUE(log.lines().empty());
  pool.CreatePool(templ, 1);
  SceneObject* other = SceneObject::Create("Other");
  pool.CreatePool(other, 1);
  EXPECT_TRUE(log.Contains("Other has already been created!"));
  EXPECT_EQ(pool.templateObject(), templ);
  EXPECT_EQ(pool.freeCount(), 1u);
}

TEST_F(Pool, DestroyWithoutForceKeepsHandedOutCopiesRecyclable) {
  pool.CreatePool(templ, 1);
  SceneObject* used = pool.Spawn();
  pool.Spawn();
  pool.Recycle(used);
  used = pool.Spawn();
  Handle<SceneObject> usedHandle(used);
  pool.Destroy(false);
  engine::Runtime::Step(0.1f);
  EXPECT_TRUE(usedHandle);
  EXPECT_TRUE(pool.Recycle(used));
  pool.Destroy(true);
  engine::Runtime::Step(0.1f);
  EXPECT_FALSE(usedHandle);
  EXPECT_EQ(pool.usedCount(), 0u);
  EXPECT_EQ(pool.freeCount(), 0u);
}

// However a copy was handed out, it counts towards the busiest moment a trim keeps room for: a
// pool that forgot some would destroy copies between matches only to build them again.
TEST_F(Pool, TrimKeepsEveryCopyHandedOutAtTheBusiestMomentHoweverItCameIn) {
  enum class Way { Spawn, Lend, Adopt };
  for (Way way : {Way::Spawn, Way::Lend, Way::Adopt}) {
    SceneObjectPool pool;
    pool.CreatePool(templ, 0);
    std::vector<SceneObject*> out;
    for (int i = 0; i < 5; ++i) {
      SceneObject* copy = way == Way::Spawn ? pool.Spawn() : SceneObject::Create("Made elsewhere");
      if (way == Way::Lend) pool.Lend(copy);
      if (way == Way::Adopt) pool.Adopt(copy);
      out.push_back(copy);
    }
    for (SceneObject* copy : out) EXPECT_TRUE(pool.Recycle(copy));
    pool.Trim(1);
    EXPECT_EQ(pool.freeCount(), 5u) << "handed out by way " << static_cast<int>(way);
  }
}

}  // namespace
