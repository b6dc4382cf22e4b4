/*
 * Sends path requests through a Seeker and checks when, in what order and whether their callbacks
 * run. A request made with StartPath waits in the shared PathService until Runtime::Step advances
 * the frame, and the answer comes back as a pooled Path. The service and the active mesh are
 * global state, so the fixture resets both before and after each test. Most requests run over the
 * L-shaped corridor mesh, where a path from one arm to the other has to bend once.
 */
#include "engine/nav/Seeker.h"

#include <gtest/gtest.h>

#include "TestMeshes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/PathService.h"

using engine::Path;
using engine::PathPool;
using engine::PathService;
using engine::Runtime;
using engine::SceneObject;
using engine::Seeker;
using engine::Vector3;

namespace {

class SeekerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PathService::Instance().Clear();
    engine::NavMesh::SetActive(navtest::Corridor());
    seeker = SceneObject::Create("walker")->AddComponent<Seeker>();
  }
  void TearDown() override {
    engine::NavMesh::SetActive(nullptr);
    PathService::Instance().Clear();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Runtime::Step(1.0f / 30);
  }

  Seeker* seeker = nullptr;
};

// Asks for a path from its Update in one chosen frame and records when the answer comes.
class Requester : public engine::Component {
  THRONG_COMPONENT(Requester)
 public:
  int askInFrame = 0;
  int askedFrame = 0;
  // Zero doubles as "no answer yet", which the first test relies on right after the request frame.
  int answeredFrame = 0;
  std::vector<Vector3> waypoints;

 protected:
  void Update() override {
    if (engine::Time::frameCount() != askInFrame) return;
    askedFrame = engine::Time::frameCount();
    GetComponent<Seeker>()->StartPath({1, 0, 1}, {9, 0, 11}, [this](Path& p) {
      answeredFrame = engine::Time::frameCount();
      waypoints = p.vectorPath;
    });
  }
};

}  // namespace

TEST_F(SeekerTest, CompletionArrivesOnTheMainThreadInALaterFrame) {
  auto* requester = seeker->gameObject().AddComponent<Requester>();
  Step();
  // The next Step advances the counter by one before Update runs, so the request is made inside
  // that frame and not between frames.
  requester->askInFrame = engine::Time::frameCount() + 1;
  Step();
  EXPECT_EQ(requester->askedFrame, requester->askInFrame);
  EXPECT_EQ(requester->answeredFrame, 0) << "never in the frame of the request";
  EXPECT_FALSE(seeker->IsDone());
  Step();
  EXPECT_EQ(requester->answeredFrame, requester->askedFrame + 1);
  // Start, the inner corner at (2, 0, 10) and the end: the straight line from (1, 0, 1) to (9, 0,
  // 11) leaves the mesh.
  ASSERT_EQ(requester->waypoints.size(), 3u);
  EXPECT_LT(Vector3::Distance(requester->waypoints.front(), {1, 0, 1}), 0.02f);
  EXPECT_TRUE(seeker->IsDone());
}

TEST_F(SeekerTest, CancelledOrReplacedRequestsNeverCallBack) {
  std::vector<std::string> calls;
  seeker->pathCallback = [&](Path&) { calls.push_back("global"); };
  seeker->StartPath({1, 0, 1}, {1, 0, 5}, [&](Path&) { calls.push_back("cancelled"); });
  seeker->CancelCurrentPathRequest();
  // Two steps leave room for a late delivery; neither the request's own callback nor the global
  // one may run after a cancel.
  Step(2);
  EXPECT_TRUE(calls.empty());

  seeker->StartPath({1, 0, 1}, {1, 0, 5}, [&](Path&) { calls.push_back("replaced"); });
  seeker->StartPath({1, 0, 1}, {1, 0, 6}, [&](Path& p) {
    calls.push_back("newest");
    EXPECT_LT(Vector3::Distance(p.vectorPath.back(), {1, 0, 6}), 0.02f);
  });
  Step();
  // The second StartPath drops the first request, and the survivor reports to its own callback
  // before the global one.
  EXPECT_EQ(calls, (std::vector<std::string>{"newest", "global"}));

  calls.clear();
  seeker->pathCallback = nullptr;
  seeker->StartPath({1, 0, 1}, {1, 0, 6}, [&](Path&) { calls.push_back("own"); });
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"own"}) << "a cleared global callback stays silent";
  // One drop came from the cancel and one from the replacement.
  EXPECT_GE(PathService::Instance().stats().dropped, 2);
}

TEST_F(SeekerTest, DisabledOrDestroyedSeekersGetNothing) {
  int calls = 0;
  seeker->StartPath({1, 0, 1}, {1, 0, 5}, [&](Path&) { ++calls; });
  // The request is already queued here, so disabling must also silence an answer that is still on
  // its way.
  seeker->set_enabled(false);
  Step();
  SceneObject* other = SceneObject::Create("other");
  Seeker* doomed = other->AddComponent<Seeker>();
  doomed->StartPath({1, 0, 1}, {1, 0, 5}, [&](Path&) { ++calls; });
  Runtime::DestroyImmediate(other);
  Step(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(SeekerTest, WithoutAMeshThePathComesBackAsAnError) {
  engine::NavMesh::SetActive(nullptr);
  bool error = false;
  std::string why;
  // A failed search still calls back, so a caller waiting for an answer learns of the failure
  // through error() and errorLog().
  seeker->StartPath({1, 0, 1}, {1, 0, 5}, [&](Path& p) {
    error = p.error();
    why = p.errorLog();
  });
  Step();
  EXPECT_TRUE(error);
  EXPECT_FALSE(why.empty());
}

TEST_F(SeekerTest, TheFrameBudgetSpreadsRequestsOverFramesInArrivalOrder) {
  // One corridor request costs about ten iterations.
  PathService::Instance().iterationsPerFrame = 12;
  std::vector<Seeker*> seekers;
  std::vector<int> order;
  for (int i = 0; i < 6; ++i) {
    Seeker* s = SceneObject::Create(std::to_string(i))->AddComponent<Seeker>();
    // The index is captured by value because the callbacks run after the loop has moved on.
    s->StartPath({1, 0, 1}, {9, 0, 11}, [&order, i](Path&) { order.push_back(i); });
  }
  Step();
  EXPECT_GT(order.size(), 0u);
  EXPECT_LT(order.size(), 6u) << "twelve iterations cannot serve six searches";
  // The cap of 20 further frames ends the loop even if a request is never served; the order check
  // then fails.
  for (int frame = 0; frame < 20 && order.size() < 6; ++frame) Step();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SeekerTest, ClaimedPathsOutliveTheCallbackAndReturnToThePool) {
  Path* kept = nullptr;
  int owner = 0;
  seeker->StartPath({1, 0, 1}, {9, 0, 11}, [&](Path& p) {
    // The address of a local serves as the claim's owner token, and Release has to name the same
    // one.
    p.Claim(&owner);
    kept = &p;
  });
  Step();
  ASSERT_NE(kept, nullptr);
  // Later requests must not be handed the claimed path.
  Path* other = nullptr;
  seeker->StartPath({1, 0, 1}, {1, 0, 5}, [&](Path& p) { other = &p; });
  Step();
  EXPECT_NE(other, kept);
  EXPECT_EQ(kept->vectorPath.size(), 3u);

  int freeBefore = PathPool::freeCount();
  kept->Release(&owner);
  EXPECT_EQ(PathPool::freeCount(), freeBefore + 1);
  engine::LogCapture log;
  kept->Release(&owner);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1u) << "a second release is reported and ignored";
  EXPECT_EQ(PathPool::freeCount(), freeBefore + 1);
}

namespace {

TEST(PathPoolReserve, MakesFreePathsWithRoomSoTheNextDeliveriesTakeThem) {
  const int created = PathPool::createdCount();
  // Reserve takes a total, not an increment: with 5 paths created, Reserve(8) makes 3 more and a
  // later Reserve(7) makes none. Counts are compared with their starting values because earlier
  // tests may have left paths in the pool.
  PathPool::Reserve(created + 3);
  EXPECT_EQ(PathPool::createdCount(), created + 3);
  const int free = PathPool::freeCount();
  PathPool::Reserve(created + 2);  // already that many: nothing more
  EXPECT_EQ(PathPool::createdCount(), created + 3);
  Path* path = PathPool::GetPath();
  EXPECT_EQ(PathPool::createdCount(), created + 3) << "a reserved path was handed out";
  EXPECT_EQ(PathPool::freeCount(), free - 1);
  EXPECT_GE(path->vectorPath.capacity(), PathPool::kReservedWaypoints);
  // A claim followed by its release hands the path back, which restores the free count.
  path->Claim(&created);
  path->Release(&created);
  EXPECT_EQ(PathPool::freeCount(), free);
}

}  // namespace
