/*
 * Checks scene loading, template copying and transform placement against the engine's process-wide
 * state, which the tests advance by hand with Runtime::Step. The scene tests register builders
 * that each make one object with a tagged Spy, then read what happened from the shared SpyLog, so
 * a test that inspects the log clears it first. The template test builds a small tree once and
 * follows its handles into the copies. The transform tests read world placements before and after
 * changes, because a value kept from an earlier read is what could go stale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Spy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

using engine::Handle;
using engine::Runtime;
using engine::Scene;
using engine::SceneManager;
using engine::SceneObject;
using testing_support::Spy;
using testing_support::SpyLog;

namespace {

// A builder runs when its scene is loaded, not when it is registered. The tag is set after
// AddComponent returns, so a log line of "game:Awake" also proves that Awake was held back until
// the builder had finished; waking inside AddComponent would log "spy:Awake".
void RegisterTestScenes() {
  SceneManager::RegisterScene("Game", [] { SceneObject::Create("GameRoot")->AddComponent<Spy>()->tag = "game"; });
  SceneManager::RegisterScene("Arena", [] { SceneObject::Create("ArenaRoot")->AddComponent<Spy>()->tag = "arena"; });
}

TEST(Scenes, AdditiveLoadCompletesInALaterFrameAndWakesItsObjectsTogether) {
  RegisterTestScenes();
  SpyLog().clear();
  // The plain load is immediate: the scene is there on return, without a step, and it is the
  // active one the later checks compare with.
  Scene* game = SceneManager::LoadScene("Game");
  ASSERT_NE(game, nullptr);
  std::vector<std::string> loaded;
  // Added after Game has loaded, so the list is expected to hold Arena alone.
  SceneManager::AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });

  auto operation = SceneManager::LoadSceneAsync("Arena");
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(SceneObject::Find("ArenaRoot"), nullptr);
  // One step has to carry the whole load: building the objects, waking them, telling the listener
  // and running Start.
  Runtime::Step(0.1f);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(loaded, (std::vector<std::string>{"Arena"}));
  // An ASSERT, because the next line dereferences the scene at index 1. The count of 2 also shows
  // that the asynchronous load adds to what is loaded instead of replacing it.
  ASSERT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "Arena");
  // Loading beside another scene leaves the active scene alone; it changes only through the
  // explicit call below.
  EXPECT_EQ(SceneManager::GetActiveScene(), game);
  EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneAt(1)));
  EXPECT_NE(SceneObject::Find("ArenaRoot"), nullptr);
  // The arena's component was woken at load, in the load frame, and started in the same frame.
  EXPECT_EQ(SpyLog()[0], "game:Awake");
  // Looks for the entry anywhere in the log, since the order of the two scenes' later steps is not
  // part of this test.
  EXPECT_NE(std::find(SpyLog().begin(), SpyLog().end(), "arena:Start"), SpyLog().end());
}

TEST(Scenes, UnloadDestroysTheSceneAtTheEndOfTheFrameAndSingleLoadKeepsKeptObjects) {
  RegisterTestScenes();
  SceneManager::LoadScene("Game");
  SceneObject* kept = SceneObject::Create("Main");
  // Without this call the single load further down would destroy the object along with the scenes
  // it replaces.
  engine::DontDestroyOnLoad(kept);
  SceneManager::LoadSceneAsync("Arena");
  Runtime::Step(0.1f);
  // A handle turns false once its object is destroyed, so it can be tested afterwards, where a raw
  // pointer would dangle.
  Handle<SceneObject> arenaRoot(SceneObject::Find("ArenaRoot"));
  // The request alone destroys nothing: the handle still holds until the next step has run, so
  // code later in the same frame can go on using the scene's objects.
  auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Arena"));
  EXPECT_TRUE(arenaRoot);
  Runtime::Step(0.1f);
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(arenaRoot);
  // Only Game is counted; the kept object does not add a scene of its own.
  EXPECT_EQ(SceneManager::sceneCount(), 1);

  Handle<SceneObject> gameRoot(SceneObject::Find("GameRoot"));
  // Loads the scene that is already loaded. The old GameRoot must go and a new one of the same
  // name appear, while Main stays the very same object, not a copy.
  SceneManager::LoadScene("Game");
  EXPECT_FALSE(gameRoot) << "a single load replaces the old copy";
  EXPECT_NE(SceneObject::Find("GameRoot"), nullptr);
  EXPECT_EQ(SceneObject::Find("Main"), kept);
  // An unknown name answers null, so a caller has to check the result before using it.
  EXPECT_EQ(SceneManager::LoadScene("NoSuchScene"), nullptr);
}

// A component that points at another part of its own tree and at something outside it.
class Linker : public engine::Component {
  THRONG_COMPONENT(Linker)
 public:
  // Refers to an object below the component's own root, so a copy must hold the copied object here
  // and not the template's.
  Handle<SceneObject> inside;
  // Refers to an object that is not part of the copied tree, so a copy must go on pointing at the
  // original.
  Handle<SceneObject> outside;
  // Covers two further cases of remapping: handles stored in a container, and handles to a
  // component instead of an object.
  std::vector<Handle<Spy>> spies;
};

TEST(Templates, InstantiateCopiesTheTreeAndRemapsHandlesIntoIt) {
  SceneObject* world = SceneObject::Create("world");
  // The builder fills in a root that it is given. It captures the world pointer by value because
  // it runs later, inside Load.
  engine::Resources::RegisterTemplate("Charactor/Man", [world](SceneObject& root) {
    root.transform().set_localScale({2, 2, 2});
    root.transform().set_position({1, 0, 3});
    SceneObject* bone = SceneObject::Create("Bip001", &root.transform());
    SceneObject* hud = SceneObject::Create("hud", &bone->transform());
    // Switched off so that the copy can be checked for a state other than the default.
    hud->SetActive(false);
    Spy* spy = hud->AddComponent<Spy>();
    Linker* linker = root.AddComponent<Linker>();
    linker->inside = hud;
    linker->outside = world;
    linker->spies.push_back(spy);
  });
  // The log is shared by all spies, so it has to be empty before Load for the check that templates
  // log nothing.
  SpyLog().clear();
  SceneObject* templ = engine::Resources::Load("Charactor/Man");
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(engine::Resources::Load("Charactor/Man"), templ) << "built once";
  EXPECT_EQ(engine::Resources::Load("Charactor/Nobody"), nullptr);
  EXPECT_TRUE(SpyLog().empty()) << "templates never run";

  SceneObject* copy = engine::Instantiate(*templ);
  Linker* linker = copy->GetComponent<Linker>();
  ASSERT_NE(linker, nullptr);
  // The path is followed from the copy's root, so this is the copied hud, which the remapped
  // handle must equal.
  SceneObject* copiedHud = &copy->transform().Find("Bip001/hud")->gameObject();
  EXPECT_EQ(linker->inside.get(), copiedHud);
  EXPECT_EQ(linker->outside.get(), world);
  ASSERT_EQ(linker->spies.size(), 1u);
  // The handle must lead to the Spy on the copied hud. Still pointing at the template's Spy would
  // tie the copy to an object that never runs.
  EXPECT_EQ(linker->spies[0].get(), copiedHud->GetComponent<Spy>());
  EXPECT_FALSE(copiedHud->activeSelf()) << "active state is copied";
  EXPECT_EQ(copy->transform().localScale(), engine::Vector3(2, 2, 2));
  EXPECT_EQ(copy->transform().position(), engine::Vector3(1, 0, 3));
  EXPECT_EQ(copy->transform().parent(), nullptr);

  // A copy of a live object under a parent keeps the local placement.
  SceneObject* second = engine::Instantiate(*copy, &world->transform());
  EXPECT_EQ(second->transform().parent(), &world->transform());
  // The parent changes but the local numbers do not: they are taken over as they are, not worked
  // out again from the world position.
  EXPECT_EQ(second->transform().localPosition(), engine::Vector3(1, 0, 3));
}

TEST(Transforms, ParentingKeepsOrResetsPlacementAndSiblingOrder) {
  SceneObject* parent = SceneObject::Create("parent");
  parent->transform().set_position({10, 0, 0});
  // A yaw of 90 turns the parent's forward axis from +z to +x and its right axis from +x to -z.
  // The expected numbers below follow from that.
  parent->transform().set_eulerAngles({0, 90, 0});
  SceneObject* child = SceneObject::Create("child");
  child->transform().set_position({10, 0, 5});
  // With true the world position is kept and the local one recomputed. The child lies (0, 0, 5)
  // from the parent in world axes, and since the parent's right is now -z, that is local x = -5.
  child->transform().SetParent(&parent->transform(), true);
  EXPECT_NEAR(child->transform().position().z, 5.0f, 1e-4f);
  EXPECT_NEAR(child->transform().localPosition().x, -5.0f, 1e-4f)
      << "5 ahead in world = 5 to the left of a parent facing +x";

  SceneObject* other = SceneObject::Create("other");
  other->transform().set_localPosition({0, 0, 1});
  // With false the local position is kept and the world one follows from it: one unit along the
  // parent's forward axis, now +x, gives 10 + 1 = 11.
  other->transform().SetParent(&parent->transform(), false);
  EXPECT_EQ(other->transform().localPosition(), engine::Vector3(0, 0, 1));
  EXPECT_NEAR(other->transform().position().x, 11.0f, 1e-4f);

  // Children are numbered in the order they were attached, and child came first with index 0.
  EXPECT_EQ(other->transform().GetSiblingIndex(), 1);
  other->transform().SetAsFirstSibling();
  EXPECT_EQ(parent->transform().GetChild(0), &other->transform());
  // The refusal must leave the existing parent in place, not detach the object. A cycle would make
  // any walk up the parents endless.
  child->transform().SetParent(&child->transform());  // refused: would make a cycle
  EXPECT_EQ(child->transform().parent(), &parent->transform());
}

// World placements are kept between reads; every way of moving an ancestor (or the object) must
// show in the next read of a grandchild read before.
TEST(Transforms, AGrandchildReadBeforeFollowsEveryChangeAboveIt) {
  using engine::Quaternion;
  using engine::Transform;
  using engine::Vector3;
  // The change is a plain function pointer, so the lambdas below capture nothing and work only on
  // the three transforms passed to them.
  struct Case {
    const char* change;
    void (*apply)(Transform& root, Transform& middle, Transform& leaf);
    Vector3 expected;  // the leaf's world position afterwards
  };
  // Each case starts with the root at the origin and middle and leaf both at local (0, 0, 1),
  // which puts the leaf at (0, 0, 2).
  const Case cases[] = {
      {"root local position",
       [](Transform& r, Transform&, Transform&) {
         r.set_localPosition({5, 0, 0});
       },
       {5, 0, 2}},
      {"root world position",
       [](Transform& r, Transform&, Transform&) {
         r.set_position({0, 3, 0});
       },
       {0, 3, 2}},
      {"middle rotation",
       [](Transform&, Transform& m, Transform&) { m.set_rotation(Quaternion::Euler(0, 90, 0)); },
       {1, 0, 1}},
      {"middle local rotation",
       [](Transform&, Transform& m, Transform&) { m.set_localRotation(Quaternion::Euler(0, 90, 0)); },
       {1, 0, 1}},
      {"middle euler angles",
       [](Transform&, Transform& m, Transform&) {
         // The yaw turns the leaf's offset of (0, 0, 1) into (1, 0, 0). Added to middle's own
         // position (0, 0, 1), that makes (1, 0, 1).
         m.set_localEulerAngles({0, 90, 0});
       },
       {1, 0, 1}},
      {"middle turned",
       [](Transform&, Transform& m, Transform&) {
         m.Rotate({0, 90, 0});
       },
       {1, 0, 1}},
      {"root scale",
       [](Transform& r, Transform&, Transform&) {
         // The scale doubles both offsets below the root, middle's and the leaf's: 2 + 2 = 4.
         r.set_localScale({2, 2, 2});
       },
       {0, 0, 4}},
      {"leaf moved",
       [](Transform&, Transform&, Transform& l) {
         l.set_localPosition({0, 0, 3});
       },
       {0, 0, 4}},
      {"middle re-parented to the leaf's old grandparent's sibling",
       [](Transform&, Transform& m, Transform&) {
         SceneObject* other = SceneObject::Create("other");
         other->transform().set_position({0, 0, -10});
         // Middle keeps its local (0, 0, 1) under the new parent, so the leaf lands at -10 + 1 + 1
         // = -8.
         m.SetParent(&other->transform(), false);
       },
       {0, 0, -8}},
  };
  for (const Case& c : cases) {
    // Gives each case a fresh tree, so no change carries over into the next one.
    Runtime::Reset();
    SceneObject* root = SceneObject::Create("root");
    SceneObject* middle = SceneObject::Create("middle", &root->transform());
    SceneObject* leaf = SceneObject::Create("leaf", &middle->transform());
    middle->transform().set_localPosition({0, 0, 1});
    leaf->transform().set_localPosition({0, 0, 1});
    // This read is part of the test: it makes the engine keep a placement for the leaf, which the
    // change must then invalidate. Without it a stale value could never show.
    ASSERT_EQ(leaf->transform().position(), Vector3(0, 0, 2));
    c.apply(root->transform(), middle->transform(), leaf->transform());
    Vector3 p = leaf->transform().position();
    EXPECT_NEAR(Vector3::Distance(p, c.expected), 0, 1e-4f) << c.change << ": " << p.x << ", " << p.y << ", " << p.z;
  }
}

// A setter given the value already held leaves everything as it was; a value that only compares
// equal (a zero of the other sign) is still stored.
TEST(Transforms, TheSameValueChangesNothingButAZeroOfTheOtherSignIsStored) {
  Runtime::Reset();
  engine::Transform& root = SceneObject::Create("root")->transform();
  engine::Transform& child = SceneObject::Create("child", &root)->transform();
  child.set_localPosition({1, 0, 0});
  // The read fills the kept placement before the setters are given values already held.
  ASSERT_EQ(child.position(), engine::Vector3(1, 0, 0));
  root.set_localPosition(root.localPosition());
  root.set_localRotation(root.localRotation());
  EXPECT_EQ(child.position(), engine::Vector3(1, 0, 0));
  // Negative zero compares equal to zero, so a setter that skips equal values by == alone would
  // drop it. Only the sign bit shows the difference.
  root.set_localPosition({-0.0f, 0, 0});
  EXPECT_TRUE(std::signbit(root.localPosition().x));
  // After the writes that changed nothing, a real change must still reach the child: 2 + 1 = 3.
  root.set_position({2, 0, 0});
  EXPECT_EQ(child.position(), engine::Vector3(3, 0, 0));
}

// Changes and reads in any interleaving give exactly the placements that the same changes without
// the reads give: the kept placements, partly recomputed, never go stale and never drift.
TEST(Transforms, InterleavedChangesAndReadsMatchTheSameChangesUnread) {
  using engine::Quaternion;
  using engine::Transform;
  using engine::Vector3;
  Runtime::Reset();
  auto play = [](bool read) {
    // root -> a -> b -> c, with d beside b and e under d.
    std::vector<Transform*> tree{&SceneObject::Create("root")->transform()};
    // Each number is the index of the new node's parent in the list so far: a under 0, b under 1,
    // c under 2, d under 1, e under 4. A parent must therefore be added before its children.
    for (int parent : {0, 1, 2, 1, 4}) tree.push_back(&SceneObject::Create("n", tree[size_t(parent)])->transform());
    // The fixed seed gives both runs the same changes to the same nodes, which is what makes the
    // two trees comparable.
    engine::Rng rng(99);
    // C++ does not fix the order in which the three arguments are drawn, but both runs go through
    // this same code and so get the same vectors.
    auto v = [&] { return Vector3(rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f)); };
    for (int step = 0; step < 2000; ++step) {
      // The upper end of the integer range has to be exclusive, or the index could run one past
      // the last node.
      Transform& t = *tree[size_t(rng.Range(0, int(tree.size())))];
      switch (rng.Range(0, 7)) {
        case 0: t.set_localPosition(v()); break;
        case 1: t.set_position(v()); break;
        case 2: t.set_localRotation(Quaternion::Euler(v() * 60)); break;
        case 3: t.set_rotation(Quaternion::Euler(v() * 60)); break;
        // Scales stay between 0.5 and 2, away from zero, so a world position can still be turned
        // back into a local one under any parent.
        case 4: t.set_localScale(Vector3(rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f))); break;
        default:  // reads are as frequent as changes
          // The read draws no random number, so leaving it out does not shift the sequence of
          // later changes.
          if (read) (void)t.position();
          break;
      }
    }
    return tree;
  };
  // Both trees live in the same runtime, with no reset in between, because the transforms of the
  // first are still needed for the comparison.
  std::vector<Transform*> read = play(true), unread = play(false);
  for (size_t k = 0; k < read.size(); ++k) {
    // Compared without a tolerance: recomputing only part of the tree must give the same result as
    // computing it all at the end.
    EXPECT_EQ(read[k]->position(), unread[k]->position()) << k;
    EXPECT_EQ(read[k]->rotation(), unread[k]->rotation()) << k;
    EXPECT_EQ(read[k]->lossyScale(), unread[k]->lossyScale()) << k;
  }
}

}  // namespace
