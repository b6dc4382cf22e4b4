/*
 * The builder under test hands out a request id at once and delivers the body through a callback
 * in a later frame, within a time budget. The fixture replaces the wall clock with a manual one,
 * so a callback costs exactly the time a test gives it, and collects each delivery in `served`.
 * Bodies given back with Recycle wait in a pool for their resource. A request takes a free body
 * from its own pool first, then restyles one from another pool, then draws on the reserve, and
 * copies the template last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "game/crowd/RoleBuilder.h"
#include "game/roster/GameConfig.h"

using engine::SceneObject;
using game::RoleBuilder;

namespace {

// Carries no behaviour; it marks a body so that its place in the runtime's component order can be
// found.
class Probe : public engine::Component {
  THRONG_COMPONENT(Probe)
};

// Each test files requests through Request, steps the runtime and reads `served`. The clock and
// the restyle hook outlive a test, so TearDown puts both back.
class RoleBuilderTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>();
  std::shared_ptr<engine::WallClock> previous;
  RoleBuilder* builder = nullptr;
  // Request id and body in the order the callbacks ran; the body is null when none could be made.
  std::vector<std::pair<uint32_t, SceneObject*>> served;

  void SetUp() override {
    previous = engine::Clock::Set(clock);
    engine::Resources::RegisterTemplate("Charactor/Man", [](SceneObject& root) {
      // A scale other than 1 lets a test tell the template's scale from a default one.
      root.transform().set_localScale({1.5f, 1.5f, 1.5f});
    });
    auto* config = SceneObject::Create("config")->AddComponent<game::GameConfig>();
    engine::Resources::RegisterTemplate("Charactor/Woman", [](SceneObject&) {});
    // Resource 8 is in the table but its template is never registered, which is the case of a
    // missing resource.
    config->resCfg = {{7, "Charactor/Man", {}}, {8, "Charactor/Missing", {}}, {9, "Charactor/Woman", {}}};
    config->Init();
    builder = RoleBuilder::Instance();
    if (!builder) builder = SceneObject::Create("builder")->AddComponent<RoleBuilder>();
  }
  void TearDown() override {
    engine::Clock::Set(previous);
    // The hooks set by tests capture locals by reference, and those are gone once the test body
    // ends.
    RoleBuilder::restyle = nullptr;
  }

  // Files a request whose callback records the delivery and then moves the clock on by
  // callbackSeconds, as if the work had taken that long. The id is known only when GetRequest
  // returns, so the callback reads it through a shared value filled in afterwards.
  uint32_t Request(int resId, double callbackSeconds = 0) {
    auto id = std::make_shared<uint32_t>(0);
    *id = builder->GetRequest(resId,
                              [this, id, callbackSeconds](SceneObject* body, const game::ArgList&) {
                                served.emplace_back(*id, body);
                                clock->AdvanceSeconds(callbackSeconds);
                              },
                              {});
    return *id;
  }
};

// Ids start at 1, which leaves 0 free to mean that no request is pending.
TEST_F(RoleBuilderTest, ServesNextFrameInFilingOrderWithIdsFromOne) {
  EXPECT_EQ(Request(7), 1u);
  EXPECT_EQ(Request(7), 2u);
  EXPECT_EQ(Request(7), 3u);
  EXPECT_TRUE(served.empty());
  engine::Runtime::Step(1.0f / 30);
  ASSERT_EQ(served.size(), 3u);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(served[k].first, k + 1);
    EXPECT_NE(served[k].second, nullptr);
  }
}

// Callback costs in whole microseconds, so the clock lands on the budget exactly where a case asks.
TEST_F(RoleBuilderTest, EachFrameServesUntilItsBudgetIsSpent) {
  struct Case {
    float budget, callbackSeconds;
    std::vector<size_t> servedAfterEachFrame;
  };
  // With a budget of 0.0625 and callbacks of 0.03125, the first leaves time over and the second
  // lands exactly on the budget, so the frame ends at 2. With 0.040 and 0.030, the second starts
  // at 0.030 and overruns to 0.060, which also ends it at 2. Five requests therefore take three
  // frames: 2, 4, 5.
  for (const Case& c : {Case{0.040f, 0.030, {2, 4, 5}}, Case{0.0625f, 0.03125, {2, 4, 5}}}) {
    SCOPED_TRACE(c.budget);
    builder->time = c.budget;
    served.clear();
    for (int i = 0; i < 5; ++i) Request(7, c.callbackSeconds);
    for (size_t expected : c.servedAfterEachFrame) {
      engine::Runtime::Step(1.0f / 30);
      EXPECT_EQ(served.size(), expected) << "a budget used up to the last microsecond ends the frame's work";
    }
  }
}

// The cancelled request is the older one, so this also shows that the one filed behind it is still
// served.
TEST_F(RoleBuilderTest, CancelledRequestNeverCallsBack) {
  uint32_t a = Request(7);
  uint32_t b = Request(7);
  builder->CanceRequest(a);
  builder->CanceRequest(a);   // no longer pending: ignored
  builder->CanceRequest(99);  // never issued: ignored
  engine::Runtime::Step(1.0f / 30);
  ASSERT_EQ(served.size(), 1u);
  EXPECT_EQ(served[0].first, b);
  builder->CanceRequest(b);  // already served: ignored
}

// Skins change between matches: without a bound every skin's pool would keep its biggest crowd ever.
TEST_F(RoleBuilderTest, PoolsKeepOnlyWhatTheLastMatchNeededPlusTheMarginAcrossManyMatches) {
  for (int id = 20; id < 28; ++id) {
    engine::Resources::RegisterTemplate("Charactor/Skin" + std::to_string(id), [](SceneObject&) {});
  }
  auto* config = game::GameConfig::Instance();
  for (int id = 20; id < 28; ++id) config->resCfg.push_back({id, "Charactor/Skin" + std::to_string(id), {}});
  // Init is run again so that the entries just appended to resCfg count.
  config->Init();
  builder->poolMargin = 4;
  builder->time = 1000;  // serve every request in one frame
  for (int match = 0; match < 8; ++match) {
    // One skin wears a crowd of 60 this match, another one of 10.
    for (int i = 0; i < 60; ++i) Request(20 + match);
    // The small crowd's skin is the next match's big one, wrapping from 27 back to 20, so the
    // demand on each pool rises and falls.
    for (int i = 0; i < 10; ++i) Request(20 + (match + 1) % 8);
    engine::Runtime::Step(1.0f / 30);
    for (auto& [id, body] : served) builder->Recycle(body);
    // Cleared so that the next match does not recycle these bodies a second time.
    served.clear();
    builder->TrimPools();
    engine::Runtime::Step(1.0f / 30);
    // The bound is this match's two crowds plus a margin of 4 for each of the two skins, 78 in
    // all. Without trimming, the count would pass it as matches add skins.
    EXPECT_LE(builder->pooledCount(), 60u + 10u + 2 * 4u) << "after match " << match;
  }
}

TEST_F(RoleBuilderTest, RecycledBodyIsReusedParkedInactiveWithTheTemplateScale) {
  Request(7);
  engine::Runtime::Step(1.0f / 30);
  SceneObject* body = served[0].second;
  // Scale and position are changed so that leftovers from the last use would show when the body is
  // served again.
  body->transform().set_localScale({3, 3, 3});
  body->transform().set_position({5, 0, 5});
  builder->Recycle(body);
  EXPECT_FALSE(body->activeSelf());
  Request(7);
  engine::Runtime::Step(1.0f / 30);
  ASSERT_EQ(served.size(), 2u);
  EXPECT_EQ(served[1].second, body);
  // A reused body is delivered still inactive and parked far off; placing and waking it is left to
  // whoever asked for it.
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(body->transform().position(), engine::Vector3(1000, 1000, 1000));
  EXPECT_EQ(body->transform().localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(body->transform().parent()->parent()->gameObject().name(), "Roles");
}

TEST_F(RoleBuilderTest, AnEmptyPoolRestylesAFreeBodyOfAnotherResourceWhenItCan) {
  std::vector<std::string> asked;
  bool accept = false;
  // The hook is told the path of the wanted resource and answers whether the body could be changed
  // to it.
  RoleBuilder::restyle = [&](SceneObject&, const std::string& path) {
    asked.push_back(path);
    return accept;
  };
  auto serve = [&](int resId) {
    Request(resId);
    engine::Runtime::Step(1.0f / 30);
    return served.back().second;
  };
  SceneObject* man = serve(7);
  builder->Recycle(man);
  // This body is never recycled, so the pool of resource 9 stays empty and the next request for 9
  // has to try a restyle again.
  SceneObject* woman = serve(9);
  EXPECT_NE(woman, man) << "a refused restyle builds a new body";
  EXPECT_EQ(asked, std::vector<std::string>{"Charactor/Woman"});
  EXPECT_EQ(serve(7), man) << "and leaves the other body free in its own pool";
  builder->Recycle(man);

  accept = true;
  EXPECT_EQ(serve(9), man);
  EXPECT_EQ(asked.size(), 2u);
  builder->Recycle(man);
  EXPECT_EQ(serve(9), man) << "the restyled body now belongs to the pool that handed it out";
  EXPECT_EQ(asked.size(), 2u) << "a pool with a free body restyles nothing";
}

// Conversions move bodies from skin to skin: a pool that got its bodies by restyling others' must
// keep them at the trim, or every match destroys its crowd's bodies and copies them again.
TEST_F(RoleBuilderTest, BodiesRestyledIntoAPoolAreKeptByTheTrimAndServeTheNextMatch) {
  RoleBuilder::restyle = [](SceneObject&, const std::string&) { return true; };
  // With no margin, the trim may keep just the 20 bodies the match needed, so the count has to
  // match exactly.
  builder->poolMargin = 0;
  builder->time = 1000;  // serve every request in one frame
  auto crowd = [&](int resId) {
    served.clear();
    for (int i = 0; i < 20; ++i) Request(resId);
    engine::Runtime::Step(1.0f / 30);
    std::vector<SceneObject*> bodies;
    for (auto& [id, body] : served) bodies.push_back(body);
    return bodies;
  };
  // Handles turn false when their object is destroyed, so the first match's bodies can be checked
  // later without touching a dangling pointer.
  std::vector<engine::Handle<SceneObject>> first;
  for (int match = 0; match < 3; ++match) {
    // The crowd starts in one skin and is won, body for body, by another.
    std::vector<SceneObject*> men = crowd(7);
    if (match == 0) first.assign(men.begin(), men.end());
    // The men must be free before the second crowd is requested, since that is what lets their
    // bodies be restyled. The 20 bodies thus go from pool 7 to pool 9, and the next match draws
    // them back the same way.
    for (SceneObject* body : men) builder->Recycle(body);
    for (SceneObject* body : crowd(9)) builder->Recycle(body);
    builder->TrimPools();
    engine::Runtime::Step(1.0f / 30);
    EXPECT_EQ(builder->pooledCount(), 20u) << "after match " << match;
    EXPECT_TRUE(std::ranges::all_of(first, [](const auto& body) { return bool(body); }))
        << "match " << match << " destroyed the crowd's bodies";
  }
}

// Bodies for a whole fight are copied before it; drawing one must look, to the rest of the game,
// exactly like copying the template at that moment, or seeded matches would play out differently.
TEST_F(RoleBuilderTest, ReservedBodiesServeOnlyWhereATemplateWouldBeCopiedAndWakeAsNewCopies) {
  engine::Resources::RegisterTemplate("Charactor/Probe", [](SceneObject& root) { root.AddComponent<Probe>(); });
  auto* config = game::GameConfig::Instance();
  config->resCfg.push_back({10, "Charactor/Probe", {}});
  config->Init();
  std::vector<std::string> asked;
  RoleBuilder::restyle = [&](SceneObject&, const std::string& path) {
    asked.push_back(path);
    return true;
  };
  builder->Reserve(10, 2);
  EXPECT_EQ(builder->reservedCount(), 2u);
  EXPECT_EQ(builder->pooledCount(), 0u);
  // Made after the reserve was filled but before a body is drawn from it, so it shows which of the
  // two moments sets the drawn body's place in the update order.
  Probe* later = SceneObject::Create("later")->AddComponent<Probe>();

  Request(10);
  engine::Runtime::Step(1.0f / 30);
  SceneObject* first = served.back().second;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(builder->reservedCount(), 1u) << "an empty pool draws on the reserve";
  EXPECT_TRUE(first->activeSelf()) << "awake, as a new copy is";
  EXPECT_EQ(first->transform().position(), engine::Vector3::zero()) << "where the template stands";
  const auto& order = engine::Runtime::AllComponents();
  // Gives a component's position in the runtime's list.
  auto at = [&](const engine::Component* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
  EXPECT_LT(at(later), at(first->GetComponent<Probe>())) << "it updates after what was made before it was drawn";

  builder->Recycle(first);
  Request(9);  // a free body of another resource comes first, restyled, as before
  engine::Runtime::Step(1.0f / 30);
  EXPECT_EQ(served.back().second, first);
  EXPECT_EQ(builder->reservedCount(), 1u);
  Request(9);  // nothing free anywhere: the last reserved body, restyled
  engine::Runtime::Step(1.0f / 30);
  EXPECT_EQ(builder->reservedCount(), 0u);
  // Only the two requests for resource 9 asked for a restyle; the first request for 10 took a
  // reserved body that already had the right resource.
  EXPECT_EQ(asked, (std::vector<std::string>{"Charactor/Woman", "Charactor/Woman"}));
  // Both bodies are handed out at this point, so pooledCount includes bodies in use as well as
  // free ones. Reserved bodies join the count once drawn.
  EXPECT_EQ(builder->pooledCount(), 2u);
  Request(10);  // reserve spent: copied from the template as before
  engine::Runtime::Step(1.0f / 30);
  EXPECT_NE(served.back().second, nullptr);
  EXPECT_EQ(builder->pooledCount(), 3u);
}

TEST_F(RoleBuilderTest, MissingResourceCallsBackEmptyAndLogsEachTime) {
  engine::LogCapture log;
  Request(8);
  Request(8);
  Request(42);  // not in the table: empty body, nothing logged
  engine::Runtime::Step(1.0f / 30);
  ASSERT_EQ(served.size(), 3u);
  // The callback runs even when there is no body, so a requester is not left waiting, but it must
  // be ready for null.
  for (auto& [id, body] : served) EXPECT_EQ(body, nullptr);
  EXPECT_EQ(log.Count("Charactor/Missing 资源不存在!"), 2u);
}

// Load returns its copy at once, with no request and no frame, and gives null for an unknown id or
// path. Such a body belongs to no pool, so Recycle destroys it instead of keeping it.
TEST_F(RoleBuilderTest, LoadGivesUnpooledCopiesAndRecyclingThemDestroysThem) {
  SceneObject* leader = builder->Load(7);
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(builder->Load(42), nullptr);
  EXPECT_EQ(builder->Load("Charactor/Nobody"), nullptr);
  // Taken before Recycle, because the raw pointer says nothing about whether the body still
  // exists.
  engine::Handle<SceneObject> handle(leader);
  builder->Recycle(leader);
  engine::Runtime::Step(1.0f / 30);
  EXPECT_FALSE(handle);
}

}  // namespace
