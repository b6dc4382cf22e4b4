/*
 * Steps the runtime frame by frame and checks the order in which component callbacks run.
 * Components append "tag:callback" lines to the shared SpyLog, which the fixture clears before
 * each test; comparing the whole log makes an extra or missing call fail as well as a wrong order.
 * A frame, as the expected logs show, runs pending Starts, then Updates, then LateUpdates, and
 * ends with deferred destruction. The tests at the end cover handles and hierarchy searches,
 * without the log.
 */
#include <gtest/gtest.h>

#include "Spy.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using engine::Runtime;
using engine::SceneObject;
using testing_support::Spy;
using testing_support::SpyLog;
using Log = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { SpyLog().clear(); }
  // Puts the spy on the given object, or on a new one named after the tag. The clear also drops
  // lines from spies made earlier, so create the spies before the calls whose log matters.
  Spy* MakeSpy(const char* tag, SceneObject* on = nullptr) {
    SceneObject* object = on ? on : SceneObject::Create(tag);
    Spy* spy = object->AddComponent<Spy>();
    spy->tag = tag;
    SpyLog().clear();  // the tag is set after Awake; tests look at what follows
    return spy;
  }
};

TEST_F(Lifecycle, FullOrderAcrossTwoFramesAndDestruction) {
  SceneObject* object = SceneObject::Create("a");
  // On an active object Awake and OnEnable run inside AddComponent, before the tag is assigned, so
  // the log shows them under the default "spy".
  object->AddComponent<Spy>()->tag = "a";
  Runtime::Step(0.1f);
  Runtime::Step(0.1f);
  engine::Destroy(object);
  EXPECT_TRUE(object->GetComponent<Spy>() != nullptr) << "destruction waits for the end of the frame";
  Runtime::Step(0.1f);
  EXPECT_EQ(SpyLog(), (Log{"spy:Awake", "spy:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update",
                           "a:LateUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  SceneObject* object = SceneObject::Create("b");
  object->SetActive(false);
  // On an inactive object Awake is put off, so the tag is already in place when it runs and the
  // log reads "b:Awake".
  object->AddComponent<Spy>()->tag = "b";
  Runtime::Step(0.1f);
  EXPECT_TRUE(SpyLog().empty());
  object->SetActive(true);
  Runtime::Step(0.1f);
  EXPECT_EQ(SpyLog(), (Log{"b:Awake", "b:OnEnable", "b:Start", "b:Update", "b:LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndReactivationEnablesThemAgain) {
  Spy* parent = MakeSpy("p");
  Spy* child = MakeSpy("c", SceneObject::Create("c", &parent->transform()));
  // The child's own flag stays on while its parent is off, which is why switching the parent back
  // on enables the child too. No Awake is repeated.
  parent->gameObject().SetActive(false);
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  EXPECT_TRUE(child->gameObject().activeSelf());
  parent->gameObject().SetActive(true);
  EXPECT_EQ(SpyLog(), (Log{"p:OnDisable", "c:OnDisable", "p:OnEnable", "c:OnEnable"}));
}

TEST_F(Lifecycle, ChangesMadeDuringUpdateTakeEffectInOrder) {
  Spy* first = MakeSpy("first");
  Spy* second = MakeSpy("second");
  Spy* third = MakeSpy("third");
  Runtime::Step(0.1f);  // everyone started
  SpyLog().clear();
  // first disables second (skipped this frame), destroys third (still updates: destruction is deferred),
  // and adds a new component (first updated next frame).
  first->onUpdate = [&](Spy&) {
    second->set_enabled(false);
    engine::Destroy(&third->gameObject());
    first->gameObject().AddComponent<Spy>()->tag = "late";
    first->onUpdate = nullptr;
  };
  Runtime::Step(0.1f);
  // Calls made inside first's Update log their callbacks on the spot, before the pass moves on to
  // third. The new component's Awake and OnEnable appear as "spy" because its tag is set
  // afterwards.
  EXPECT_EQ(SpyLog(), (Log{"first:Update", "second:OnDisable", "spy:Awake", "spy:OnEnable", "third:Update",
                           "first:LateUpdate", "third:LateUpdate", "third:OnDisable", "third:OnDestroy"}));
  SpyLog().clear();
  Runtime::Step(0.1f);
  // The late component starts before any Update of this frame, then runs after first, which was
  // created earlier.
  EXPECT_EQ(SpyLog(), (Log{"late:Start", "first:Update", "late:Update", "first:LateUpdate", "late:LateUpdate"}));
}

// An object kept ready ahead of need must run, once handed out, where a copy made then would run.
TEST_F(Lifecycle, MovedToTheUpdateEndAnObjectAndItsChildrenUpdateAfterEveryOther) {
  Spy* kept = MakeSpy("kept");
  Spy* child = MakeSpy("child");
  child->transform().SetParent(&kept->transform());
  MakeSpy("other");
  Runtime::Step(0.1f);
  SpyLog().clear();
  // One call moves the object together with its child and keeps their order: kept, child, other
  // becomes other, kept, child.
  Runtime::MoveToUpdateEnd(kept->gameObject());
  Runtime::Step(0.1f);
  EXPECT_EQ(SpyLog(), (Log{"other:Update", "kept:Update", "child:Update", "other:LateUpdate", "kept:LateUpdate",
                           "child:LateUpdate"}));
  SpyLog().clear();
  Runtime::Step(0.1f);  // and it stays there, once the update list is compacted
  EXPECT_EQ(SpyLog(), (Log{"other:Update", "kept:Update", "child:Update", "other:LateUpdate", "kept:LateUpdate",
                           "child:LateUpdate"}));
}

// A body kept in reserve is set aside while inactive and handed out later: it starts once and
// then runs last, as a copy made at that moment would.
TEST_F(Lifecycle, SetAsideUntilMovedToTheUpdateEndAnObjectStartsOnceAndRunsLast) {
  Spy* kept = MakeSpy("kept");
  // MakeSpy has already woken the spy, so handing it out later logs OnEnable and Start but no
  // second Awake.
  kept->gameObject().SetActive(false);
  Runtime::SetAside(kept->gameObject());
  MakeSpy("other");
  Runtime::Step(0.1f);
  SpyLog().clear();
  // The place in the order is set while the object is still inactive. OnEnable then runs inside
  // SetActive, and Start waits for the next step.
  Runtime::MoveToUpdateEnd(kept->gameObject());
  kept->gameObject().SetActive(true);
  Runtime::Step(0.1f);
  EXPECT_EQ(SpyLog(),
            (Log{"kept:OnEnable", "kept:Start", "other:Update", "kept:Update", "other:LateUpdate", "kept:LateUpdate"}));
  SpyLog().clear();
  Runtime::Step(0.1f);
  EXPECT_EQ(SpyLog(), (Log{"other:Update", "kept:Update", "other:LateUpdate", "kept:LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatedMidFrameIsSkippedAndComponentDisabledTwiceGetsOneCall) {
  Spy* a = MakeSpy("a");
  Spy* b = MakeSpy("b");
  Runtime::Step(0.1f);
  SpyLog().clear();
  // b is switched off twice, by its object and then by its own flag. The second changes nothing in
  // effect, so a single OnDisable is logged.
  a->onUpdate = [&](Spy&) {
    b->gameObject().SetActive(false);
    b->set_enabled(false);
    a->onUpdate = nullptr;
  };
  Runtime::Step(0.1f);
  EXPECT_EQ(SpyLog(), (Log{"a:Update", "b:OnDisable", "a:LateUpdate"}));
  SpyLog().clear();
  b->gameObject().SetActive(true);
  EXPECT_TRUE(SpyLog().empty()) << "the component itself is still disabled";
  // OnEnable needs both the object active and the component enabled; this call supplies the
  // second.
  b->set_enabled(true);
  EXPECT_EQ(SpyLog(), (Log{"b:OnEnable"}));
}

TEST_F(Lifecycle, DestroyImmediateDuringIterationIsSafe) {
  Spy* a = MakeSpy("a");
  Spy* b = MakeSpy("b");
  Runtime::Step(0.1f);
  SpyLog().clear();
  // The raw pointer dangles once b is destroyed, so the check after the step goes through a
  // handle.
  engine::Handle<Spy> handleB(b);
  a->onUpdate = [&](Spy&) {
    // OnDisable and OnDestroy run before this returns, so they come ahead of a's LateUpdate, and
    // the passes then skip b.
    engine::DestroyImmediate(&b->gameObject());
    a->onUpdate = nullptr;
  };
  Runtime::Step(0.1f);
  EXPECT_FALSE(handleB);
  EXPECT_EQ(SpyLog(), (Log{"a:Update", "b:OnDisable", "b:OnDestroy", "a:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  Spy* a = MakeSpy("a");
  // Taken before the Destroy, because a itself no longer exists after the step.
  SceneObject& object = a->gameObject();
  engine::Destroy(a);
  Runtime::Step(0.1f);
  EXPECT_EQ(object.GetComponent<Spy>(), nullptr);
  EXPECT_EQ(SpyLog(), (Log{"a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}))
      << "a component destroyed before the frame still takes part in it";
}

// Kinds of component that take part in only some of the frame's passes.
class Recorder : public engine::Component {
 public:
  std::string tag;

 protected:
  // Writes the same "tag:step" form to the same log as Spy, so both kinds of component can be
  // checked in one sequence.
  void Record(const char* step) { SpyLog().push_back(tag + ":" + step); }
  void Start() override { Record("Start"); }
};
// Overrides neither Update nor LateUpdate, so its framePasses is 0 and it appears in the log just
// for its Start.
class StartsOnly : public Recorder {
  THRONG_COMPONENT(StartsOnly)
};
class LateOnly : public Recorder {
  THRONG_COMPONENT(LateOnly)
 protected:
  void LateUpdate() override { Record("LateUpdate"); }
};
class UpdatesInBase : public Recorder {
 protected:
  void Update() override { Record("Update"); }
};
// Has no Update of its own; the update pass must be found through the base class.
class InheritsUpdate : public UpdatesInBase {
  THRONG_COMPONENT(InheritsUpdate)
};

// Sets the object's active state before adding the component, so an inactive one does not wake
// yet. Unlike MakeSpy it leaves the log alone.
template <class T>
T* Make(const char* tag, bool active = true) {
  SceneObject* object = SceneObject::Create(tag);
  object->SetActive(active);
  T* c = object->AddComponent<T>();
  c->tag = tag;
  return c;
}

TEST_F(Lifecycle, EachPassVisitsTheTypesThatHaveItInCreationOrder) {
  using engine::Component;
  // The oldest component, but asleep: it is missing from the first frame's log and comes first
  // among the Starts once it is activated.
  SceneObject* sleeper = &Make<StartsOnly>("sleeper", false)->gameObject();
  MakeSpy("a");
  StartsOnly* b = Make<StartsOnly>("b");
  LateOnly* c = Make<LateOnly>("c");
  InheritsUpdate* d = Make<InheritsUpdate>("d");
  MakeSpy("e");
  EXPECT_EQ(b->framePasses(), 0);
  EXPECT_EQ(c->framePasses(), Component::kLateUpdatePass);
  EXPECT_EQ(d->framePasses(), Component::kUpdatePass);
  Runtime::Step(0.1f);
  EXPECT_EQ(SpyLog(), (Log{"a:Start", "b:Start", "c:Start", "d:Start", "e:Start", "a:Update", "d:Update", "e:Update",
                           "a:LateUpdate", "c:LateUpdate", "e:LateUpdate"}));
  // A component that starts late still starts before younger ones of the same frame.
  SpyLog().clear();
  Make<StartsOnly>("young");
  // Destruction is deferred, so d still updates in the first of the two steps and is gone in the
  // second.
  engine::Destroy(&d->gameObject());
  sleeper->SetActive(true);
  Runtime::Step(0.1f);
  Runtime::Step(0.1f);
  EXPECT_EQ(SpyLog(),
            (Log{"sleeper:Start", "young:Start", "a:Update", "d:Update", "e:Update", "a:LateUpdate", "c:LateUpdate",
                 "e:LateUpdate", "a:Update", "e:Update", "a:LateUpdate", "c:LateUpdate", "e:LateUpdate"}));
}

TEST(Handles, ReadEmptyOnceTheObjectIsDestroyedAndNeverFindANewOccupant) {
  SceneObject* object = SceneObject::Create("x");
  engine::Handle<SceneObject> handle(object);
  engine::Handle<Spy> component(object->AddComponent<Spy>());
  EXPECT_TRUE(handle);
  EXPECT_TRUE(component);
  engine::DestroyImmediate(object);
  EXPECT_FALSE(handle);
  // Destroying an object takes its components along, so their handles read empty too.
  EXPECT_FALSE(component);
  EXPECT_TRUE(handle == nullptr);
  // The freed slot is reused by the next object, but the old handle's generation no longer matches.
  SceneObject* next = SceneObject::Create("y");
  EXPECT_FALSE(handle);
  EXPECT_NE(engine::Handle<SceneObject>(next), handle);
  EXPECT_EQ(handle.As<SceneObject>(), nullptr);
}

TEST(SceneObjects, HierarchyFindAndComponentsInChildren) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* arm = SceneObject::Create("arm", &root->transform());
  SceneObject* hand = SceneObject::Create("hand", &arm->transform());
  hand->AddComponent<Spy>();
  EXPECT_EQ(root->transform().Find("arm/hand"), &hand->transform());
  EXPECT_EQ(root->transform().FindInDescendants("hand"), &hand->transform());
  EXPECT_EQ(SceneObject::Find("hand"), hand);
  EXPECT_NE(root->GetComponentInChildren<Spy>(), nullptr);
  // hand keeps its own flag but is inactive through its parent, so the searches below skip it
  // unless told to include inactive objects.
  arm->SetActive(false);
  EXPECT_EQ(SceneObject::Find("hand"), nullptr) << "finds only active objects";
  EXPECT_EQ(root->GetComponentInChildren<Spy>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Spy>(true), nullptr);
  // The upward search begins at the object itself, so hand finds its own component.
  EXPECT_EQ(hand->GetComponentInParent<Spy>(), hand->GetComponent<Spy>());
}

}  // namespace
