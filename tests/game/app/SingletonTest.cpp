/*
 * Checks the ways the game keeps a single instance, as scene components and as plain objects,
 * along with a few Util helpers. The component kinds differ in what happens when no instance is
 * found, where a new one is placed and whether a destroyed one is replaced. Instances are held in
 * static state that can outlast a test, so the SingletonMono tests call ResetForTests before they
 * create anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/nav/NavMesh.h"
#include "game/app/MonoSingleton.h"
#include "game/app/SingleInstance.h"
#include "game/app/Singleton.h"
#include "game/app/SingletonMono.h"
#include "game/app/SingletonMonoAsync.h"
#include "game/app/Util.h"

using engine::SceneObject;

namespace {

class Service : public game::MonoSingleton<Service> {
  THRONG_COMPONENT(Service)
 public:
  // Lets a test tell a plain lookup, which leaves the count alone, from a path that runs Init
  // again.
  int inits = 0;
  void Init() override { ++inits; }
};

TEST(MonoSingleton, ReturnsTheSceneComponentAndRunsInitOnce) {
  Service* placed = SceneObject::Create("holder")->AddComponent<Service>();
  EXPECT_EQ(placed->inits, 1) << "on creation it registers itself";
  EXPECT_EQ(Service::Instance(), placed);
  EXPECT_EQ(placed->inits, 1) << "a registered instance is returned as it is";
  SceneObject::Create("second")->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), placed) << "a second copy is neither registered nor destroyed";
}

TEST(MonoSingleton, CreatedUnderSuperManagerOnlyWhenThatObjectExistsAndSearchedAgainAfterDestruction) {
  EXPECT_EQ(Service::Instance(), nullptr);
  // The empty result above is not remembered: as soon as this object exists, the next Instance
  // call creates a Service below it.
  SceneObject* super = SceneObject::Create("SuperManager");
  Service* made = Service::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "Service");
  EXPECT_EQ(made->transform().parent(), &super->transform());
  EXPECT_EQ(made->inits, 2) << "Init runs on creation and again on the creation path";
  engine::ObjectId firstId = made->id();
  engine::DestroyImmediate(&made->gameObject());
  // SuperManager is still there, so a new Service can be made; the differing id shows that it is
  // not the destroyed one.
  Service* again = Service::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->id(), firstId);
}

class Manager : public game::SingletonMono<Manager> {
  THRONG_COMPONENT(Manager)
};

class AsyncManager : public game::SingletonMonoAsync<AsyncManager> {
  THRONG_COMPONENT(AsyncManager)
};

TEST(SingletonMono, FirstCreatedWinsAndAbsentOneIsAddedToMainWhichSurvivesLoads) {
  Manager::ResetForTests();
  Manager* first = SceneObject::Create("a")->AddComponent<Manager>();
  SceneObject::Create("b")->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance(), first);

  Manager::ResetForTests();
  // Both resets are needed: one forgets the registered instance, the other clears the scene, so
  // that neither manager from above is found and instance() has to add one.
  engine::Runtime::Reset();
  Manager* added = Manager::instance();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->gameObject().name(), "Main");
  EXPECT_EQ(added->gameObject().scene()->kind(), engine::Scene::Kind::KeptAcrossLoads);
  engine::DestroyImmediate(&added->gameObject());
  // Unlike MonoSingleton, which builds a replacement after its instance is destroyed, this kind
  // stays empty until it is reset.
  EXPECT_EQ(Manager::instance(), nullptr) << "never searched again; reads empty, never dangling";
}

TEST(SingletonMonoAsync, ExistingMainIsNotMarkedToSurviveLoads) {
  AsyncManager::ResetForTests();
  // Made before the first access, so instance() adds its component to this object and leaves it in
  // its regular scene; the Main that SingletonMono had to create was kept across loads.
  SceneObject* main = SceneObject::Create("Main");
  AsyncManager* made = AsyncManager::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(&made->gameObject(), main);
  EXPECT_EQ(main->scene()->kind(), engine::Scene::Kind::Regular);
}

struct Counter {
  // Counts over the whole process and is not set back between tests, so the exact 1 below holds
  // only while nothing else constructs a Counter.
  static inline int constructed = 0;
  Counter() { ++constructed; }
};
struct Released : game::SingleInstance<Released> {
  int value = 0;
};

TEST(PlainSingletons, CreatedOnceAndReleasable) {
  auto& one = game::Singleton<Counter>::Instance();
  auto& two = game::Singleton<Counter>::Instance();
  EXPECT_EQ(&one, &two);
  EXPECT_EQ(Counter::constructed, 1);
  Released::instance().value = 7;
  // Reads the 7 through the other accessor, which shows that both reach the same object.
  EXPECT_EQ(Released::GetInstance().value, 7);
  // Destroys the instance and its 7, so a reference taken before this call must not be used
  // afterwards.
  Released::Release();
  EXPECT_EQ(Released::instance().value, 0) << "the next access builds a fresh one";
}

TEST(Util, AddMissingComponentAndChangeLayerReachGrandchildren) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* child = SceneObject::Create("child", &root->transform());
  SceneObject* grandchild = SceneObject::Create("grandchild", &child->transform());
  Service* s = game::Util::AddMissingComponent<Service>(*root);
  // Passes the component instead of its object; the lookup still lands on root and finds the
  // Service already there, so none is added.
  EXPECT_EQ(game::Util::AddMissingComponent<Service>(*s), s);
  EXPECT_EQ(root->GetComponents<Service>().size(), 1u);
  game::Util::ChangeLayer(*root, 21);
  EXPECT_EQ(grandchild->layer(), 21);
  EXPECT_EQ(child->layer(), 21);
}

TEST(Util, WithoutANavMeshTheNearestReachablePointIsThePointItself) {
  // Clears any mesh left active earlier, since the point comes back unchanged only when there is
  // none to search.
  engine::NavMesh::SetActive(nullptr);
  EXPECT_EQ(game::Util::GetNearestReachable({3, 0, -4}, 10, -1), engine::Vector3(3, 0, -4));
}

TEST(Util, CurrentTimeStartsNearZeroAndFollowsTheWallClock) {
  auto clock = std::make_shared<engine::ManualWallClock>();
  // Keeps the clock that was in use, so the last line can put it back and later tests do not run
  // on a clock that moves only by hand.
  auto previous = engine::Clock::Set(clock);
  EXPECT_NEAR(game::Util::GetCurrentTime(), 0.0f, 1e-3f);
  clock->AdvanceSeconds(1.5);
  EXPECT_NEAR(game::Util::GetCurrentTime(), 1.5f, 1e-3f);
  engine::Clock::Set(previous);
}

}  // namespace
