/*
 * Checks a pool of scene object copies: reuse, refusals, destruction and how many free copies a
 * trim keeps. Copies move between free and handed out, which the tests follow through freeCount
 * and usedCount, while the fixture's callbacks write down the order of building, spawning and
 * recycling. Where the pool destroys copies, the tests step the runtime before they look at the
 * handles, which read false once their object is gone.
 */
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
  // A size of 0 builds nothing in advance, so the first Spawn has to build its copy and both
  // callbacks fire in that order.
  pool.CreatePool(templ, 0);
  SceneObject* a = pool.Spawn();
  EXPECT_EQ(calls, (std::vector<std::string>{"Builded", "Spawned"}));
  EXPECT_EQ(pool.freeCount(), 0u);
  SceneObject* b = pool.Spawn();
  EXPECT_NE(a, b);
  EXPECT_TRUE(pool.Recycle(a));
  EXPECT_TRUE(pool.Recycle(b));
  // a was recycled first and has been free the longest, so it goes out before b.
  EXPECT_EQ(pool.Spawn(), a);
  EXPECT_EQ(pool.Spawn(), b);
}

TEST_F(Pool, RecyclingTwiceOrAStrangerIsRefusedWithItsMessage) {
  pool.CreatePool(templ, 0);
  SceneObject* a = pool.Spawn();
  engine::LogCapture log;
  EXPECT_TRUE(pool.Recycle(a));
  EXPECT_FALSE(pool.Recycle(a));
  // The template is not one of the pool's copies, so it is refused just as an unrelated object
  // would be.
  EXPECT_FALSE(pool.Recycle(templ));
  EXPECT_EQ(log.Count(a->name() + " not belong to pool!"), 1u);
  EXPECT_EQ(log.Count("Body not belong to pool!"), 1u);
  EXPECT_EQ(pool.freeCount(), 1u);
}

TEST_F(Pool, FreeCopiesDestroyedElsewhereAreSkipped) {
  std::vector<SceneObject*> built;
  // Must be replaced before CreatePool, which builds the three copies at once and reports them
  // here, the oldest as built[0].
  pool.Builded = [&](SceneObject& o) { built.push_back(&o); };
  pool.CreatePool(templ, 3);
  engine::DestroyImmediate(built[0]);
  EXPECT_EQ(pool.Spawn(), built[1]) << "the dead oldest copy is dropped";
  // built[1] is handed out by now, so this kills the last free copy and leaves Spawn nothing to
  // reuse.
  engine::DestroyImmediate(built[2]);
  SceneObject* fresh = pool.Spawn();
  EXPECT_EQ(built.size(), 4u) << "every free copy was dead, so a new one was built";
  EXPECT_EQ(fresh, built[3]);
  EXPECT_EQ(pool.freeCount(), 0u);
}

TEST_F(Pool, SecondCreateAndEmptyTemplate) {
  engine::LogCapture log;
  SceneObjectPool empty;
  // An empty template is passed over silently, unlike a second CreatePool, which logs and keeps
  // the first template with its free copies.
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

TEST_F(Pool, ACopyLentOrAdoptedIsHandedOutAsASpawnedOneIs) {
  // Both members take a body made outside the pool and share a signature, so one loop puts them
  // through the same checks.
  for (auto hand : {&SceneObjectPool::Lend, &SceneObjectPool::Adopt}) {
    SceneObjectPool other;
    other.Spawned = pool.Spawned;
    other.CreatePool(templ, 0);
    calls.clear();
    SceneObject* body = SceneObject::Create("Spare");
    (other.*hand)(body);
    EXPECT_EQ(calls, std::vector<std::string>{"Spawned"});
    EXPECT_EQ(other.usedCount(), 1u);
    EXPECT_TRUE(other.Recycle(body));
    EXPECT_EQ(other.Spawn(), body) << "taken back like any copy of the pool";
  }
}

TEST_F(Pool, DestroyingOneCopyTakesOnlyAHandedOutOneOfThisPool) {
  pool.CreatePool(templ, 1);
  SceneObject* used = pool.Spawn();
  pool.Spawn();
  Handle<SceneObject> usedHandle(used);
  Handle<SceneObject> stranger(SceneObject::Create("Stranger"));
  // The flag is true for the stranger and false for the pool's own copy, so the refusal cannot
  // come from a missing flag.
  pool.Destroy(stranger.get(), true);
  pool.Destroy(used, false);
  engine::Runtime::Step(0.1f);
  EXPECT_FALSE(usedHandle);
  EXPECT_TRUE(stranger) << "not the pool's to destroy";
  EXPECT_EQ(pool.usedCount(), 1u);
}

TEST_F(Pool, TrimKeepsWhatTheBusiestMomentNeededPlusTheMargin) {
  // What stays free is the busiest count, less the copies still out, plus the margin, and at most
  // what is free. With 4 built, 3 spawned, 2 back and margin 1 that is 3 - 1 + 1 = 3. The count
  // then restarts from the one copy still out, so the second trim leaves 1 - 1 + 1 = 1. If nothing
  // was out since the last trim, nothing is kept whatever the margin, as in the second trim of the
  // six-copy row.
  struct Case {
    int built, spawned, recycled;
    size_t margin;
    size_t freeAfter, freeAfterASecondTrim;
  } cases[] = {
      {4, 0, 0, 2, 0, 0},                                          // never drawn from: nothing kept
      {4, 3, 2, 0, 2, 0},                                          // three were out at once, one still is
      {4, 3, 2, 1, 3, 1}, {6, 3, 3, 1, 4, 0}, {2, 2, 0, 5, 0, 0},  // every copy is out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.built << " built, " << c.spawned << " spawned, " << c.recycled
                                      << " back, margin " << c.margin);
    SceneObjectPool trimmed;
    trimmed.CreatePool(templ, c.built);
    std::vector<SceneObject*> out;
    for (int i = 0; i < c.spawned; ++i) out.push_back(trimmed.Spawn());
    for (int i = 0; i < c.recycled; ++i) trimmed.Recycle(out[static_cast<size_t>(i)]);
    trimmed.Trim(c.margin);
    EXPECT_EQ(trimmed.freeCount(), c.freeAfter);
    trimmed.Trim(c.margin);
    EXPECT_EQ(trimmed.freeCount(), c.freeAfterASecondTrim) << "the busiest moment starts again at each trim";
    // Takes the handed-out copies as well, so no row leaves its copies behind for the next.
    trimmed.Destroy(true);
  }
  pool.CreatePool(templ, 0);
  SceneObject* lent = SceneObject::Create("Spare");
  pool.Lend(lent);
  pool.Recycle(lent);
  pool.Trim(0);
  EXPECT_EQ(pool.freeCount(), 1u) << "a lent copy counts as drawn";
}

TEST_F(Pool, DestroyWithoutForceKeepsHandedOutCopiesRecyclable) {
  pool.CreatePool(templ, 1);
  SceneObject* used = pool.Spawn();
  pool.Spawn();
  pool.Recycle(used);
  // The copy just recycled is the only free one, so the same object comes back and both copies are
  // out when the pool is destroyed without force.
  used = pool.Spawn();
  Handle<SceneObject> usedHandle(used);
  pool.Destroy(false);
  engine::Runtime::Step(0.1f);
  EXPECT_TRUE(usedHandle);
  EXPECT_TRUE(pool.Recycle(used));
  // By now used is free again and the other copy is still out; force takes both, so both counts
  // end at 0.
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
    // Hides the fixture's pool, so the busiest count starts at zero for each way.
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
    // Five were out together and none is out now, so 5 - 0 + 1 would allow six, but only the five
    // exist.
    EXPECT_EQ(pool.freeCount(), 5u) << "handed out by way " << static_cast<int>(way);
  }
}

}  // namespace
