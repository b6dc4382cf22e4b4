/*
 * Exercises three components that react to events: AnimatorEventManager, which passes named
 * animation events to registered callbacks; TriggerEvent, which runs listener lists on lifecycle
 * changes or after a delay; and LeaderFootsteps, which counts the steps heard from a running clip.
 * Callbacks bump counters or append to strings, so the tests can check how often and in what order
 * they ran. Timed behaviour is reached by stepping the engine with fixed frame lengths.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/presentation/AnimatorEventManager.h"
#include "game/presentation/LeaderFootsteps.h"
#include "game/presentation/TriggerEvent.h"
#include "game/services/SoundManager.h"

using namespace game;

namespace {

// The callbacks capture this, so a Fixture must stay where it was built and not be copied. The
// members depend on their order too: body has to exist before events is added to it.
struct Fixture {
  engine::SceneObject* body = engine::SceneObject::Create("body");
  AnimatorEventManager* events = body->AddComponent<AnimatorEventManager>();
  int once = 0, general = 0;
  AnimationCallback onceCall = MakeAnimationCallback([this] { ++once; });
  AnimationCallback generalCall = MakeAnimationCallback([this] { ++general; });
};

TEST(AnimatorEventManager, AOnceCallbackRunsOnTheFirstEventOnlyAndAGeneralOneOnEvery) {
  Fixture f;
  f.events->AddOnceEvent("step", f.onceCall);
  f.events->AddGeneralEvent("step", f.generalCall);
  f.events->AddGeneralEvent("", f.generalCall);  // an empty name is ignored
  // A count of one also shows that the empty name made no cell of its own.
  ASSERT_EQ(f.events->eventList.size(), 1u) << "both callbacks share the cell of their name";
  for (int i = 0; i < 3; ++i) f.events->AnimationStringEvent("step");
  f.events->AnimationStringEvent("other");
  EXPECT_EQ(f.once, 1);
  EXPECT_EQ(f.general, 3);
}

TEST(AnimatorEventManager, EventsArrivingWhileDisabledAreDropped) {
  Fixture f;
  f.events->AddOnceEvent("step", f.onceCall);
  f.events->AddGeneralEvent("step", f.generalCall);
  f.events->set_enabled(false);
  f.events->AnimationStringEvent("step");
  EXPECT_EQ(f.once + f.general, 0);
  f.events->set_enabled(true);
  f.events->AnimationStringEvent("step");
  EXPECT_EQ(f.once, 1) << "a dropped event does not use up the once-callback";
  EXPECT_EQ(f.general, 1);
}

// The same callback sits in both lists, and one RemoveEvent call has to take out both entries
// while the other callback under that name stays.
TEST(AnimatorEventManager, RemovingACallbackTakesItFromBothListsAndLeavesOthers) {
  Fixture f;
  f.events->AddOnceEvent("step", f.generalCall);
  f.events->AddGeneralEvent("step", f.generalCall);
  f.events->AddGeneralEvent("step", f.onceCall);
  f.events->RemoveEvent("step", f.generalCall);
  f.events->RemoveEvent("missing", f.onceCall);  // no such cell: nothing happens
  f.events->AnimationStringEvent("step");
  EXPECT_EQ(f.general, 0);
  EXPECT_EQ(f.once, 1);
}

TEST(AnimatorEventManager, EveryCellOfTheNameRunsInListOrderAndACallbackMayAddCells) {
  Fixture f;
  std::string order;
  f.events->eventList.push_back({"step", {}, {MakeAnimationCallback([&] { order += "a"; })}});
  f.events->eventList.push_back({"other", {}, {MakeAnimationCallback([&] { order += "x"; })}});
  f.events->eventList.push_back(
      {"step", {}, {MakeAnimationCallback([&] {
         order += "b";
         // Eight additions are meant to make the list grow, and possibly move its storage, while
         // the manager is still going through it.
         for (int i = 0; i < 8; ++i) {
           f.events->eventList.push_back({"step", {}, {MakeAnimationCallback([&] { order += "c"; })}});
         }
       })}});
  f.events->AnimationStringEvent("step");
  EXPECT_EQ(order, "ab") << "a cell added by a callback hears the next event, not this one";
  EXPECT_EQ(f.events->FindeEventCell("other"), &f.events->eventList[1]);
  EXPECT_EQ(f.events->FindeEventCell("none"), nullptr);
}

TEST(AnimatorEventManager, HearsTheEventsOfItsObjectsClips) {
  Fixture f;
  auto clip = std::make_shared<engine::AnimationClip>("run", engine::WrapMode::Loop);
  // The flat curve does not move anything; it gives the clip its length of one second.
  clip->SetCurve("", engine::AnimatedProperty::LocalPositionY, engine::AnimationCurve::Linear(0, 0, 1, 0));
  clip->AddEvent(0.25f, "footstep");
  clip->AddEvent(0.75f, "footstep");
  auto* anim = f.body->AddComponent<engine::Animation>();
  anim->AddClip(clip, "run");
  anim->Play("run");
  f.events->AddGeneralEvent("footstep", f.generalCall);
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(1.0f / 30);  // two passes
  // Two seconds make two passes with two events each.
  EXPECT_EQ(f.general, 4);
}

struct Trigger {
  engine::SceneObject* object = engine::SceneObject::Create("trigger");
  TriggerEvent* trigger = object->AddComponent<TriggerEvent>();
  // A test may destroy the object itself, so the destructor asks this handle instead of using the
  // raw pointer.
  engine::Handle<TriggerEvent> alive{trigger};
  std::string heard;
  std::vector<double> delayedAt;
  Trigger() {
    // The component was already enabled when it was added, so the first enable is not recorded in
    // heard.
    trigger->onEnable.AddListener([this] { heard += "enable "; });
    trigger->onDiable.AddListener([this] { heard += "disable "; });
    trigger->onDestroy.AddListener([this] { heard += "destroy "; });
    trigger->onDelayed.AddListener([this] { delayedAt.push_back(engine::Time::timeAsDouble()); });
  }
  // The world outlives the test's locals: it must not call back into them as it is torn down.
  ~Trigger() {
    // Runs before the members are destroyed, so the disable and destroy listeners can still write
    // to heard.
    if (TriggerEvent* t = alive.get()) engine::Runtime::DestroyImmediate(&t->gameObject());
  }
};

void RunFor(double seconds) {
  // Adding 0.5 rounds to the nearest number of steps, so a product such as 9.9999 still gives 10.
  for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine::Runtime::Step(0.1f);
}

TEST(TriggerEvent, ASecondDelayReplacesThePendingOne) {
  Trigger t;
  RunFor(1);
  t.trigger->DoDelayed(2);
  RunFor(1);
  double secondCall = engine::Time::timeAsDouble();
  t.trigger->DoDelayed(5);
  // Counted from the start, the first delay would end at 3 s and the second at 7 s. This runs to
  // 12 s, past both, so a first delay still pending would show up as a second entry.
  RunFor(10);
  ASSERT_EQ(t.delayedAt.size(), 1u);
  // The delay is noticed on a frame, so it may come up to one 0.1 s step late.
  EXPECT_NEAR(t.delayedAt[0] - secondCall, 5, 0.11);
}

TEST(TriggerEvent, DisablingCancelsThePendingDelayedRun) {
  Trigger t;
  t.trigger->DoDelayed(1);
  RunFor(0.5);
  t.trigger->set_enabled(false);
  t.trigger->set_enabled(true);
  RunFor(3);
  EXPECT_TRUE(t.delayedAt.empty());
  engine::Runtime::Destroy(t.object);
  // Lets a frame pass so that the requested destruction is carried out before the record is read.
  engine::Runtime::Step(0.1f);
  EXPECT_EQ(t.heard, "disable enable disable destroy ") << "destruction disables first";
}

TEST(TriggerEvent, RunsItsAwakeListOnCreation) {
  engine::SceneObject* original = engine::SceneObject::Create("authored");
  // Inactive before the component is added, so its awake list does not run until listeners are in
  // place. Only the activated copy then runs it, which gives a count of 1.
  original->SetActive(false);
  auto* authored = original->AddComponent<TriggerEvent>();
  int awakened = 0;
  authored->onAwake.AddListener([&] { ++awakened; });
  authored->onStart.AddListener([&] { ADD_FAILURE() << "onStart is never run"; });
  engine::SceneObject* copy = engine::Instantiate(*original);
  copy->SetActive(true);
  engine::Runtime::Step(0.1f);
  EXPECT_EQ(awakened, 1);
}

}  // namespace

namespace {

TEST(LeaderFootsteps, EachFootstepOfTheClipIsHeardButNoFasterThanItsInterval) {
  engine::SceneObject* leader = engine::SceneObject::Create("leader");
  auto clip = std::make_shared<engine::AnimationClip>("run", engine::WrapMode::Loop);
  clip->SetCurve("", engine::AnimatedProperty::LocalPositionY, engine::AnimationCurve::Linear(0, 0, 0.6f, 0));
  clip->AddEvent(0.15f, "footstep");
  clip->AddEvent(0.45f, "footstep");
  auto* anim = leader->AddComponent<engine::Animation>();
  anim->AddClip(clip, "run");
  anim->Play("run");
  auto* sound = engine::SceneObject::Create("sound")->AddComponent<SoundManager>();
  auto* steps = leader->AddComponent<LeaderFootsteps>();
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(1.0f / 30);  // two seconds: a step every 0.3 s
  // The events fall at 0.15, 0.45, 0.75, 1.05, 1.35, 1.65 and 1.95 s, and the default interval
  // lets all seven through.
  EXPECT_EQ(steps->stepsHeard(), 7);
  EXPECT_FALSE(sound->effPlyers[1]->loop) << "a footstep plays once on the effects layer";
  // With events 0.3 s apart, a gap of 0.5 s lets through only every second one, so three of the
  // next six are heard.
  steps->minInterval = 0.5f;  // faster steps than that are thinned
  int before = steps->stepsHeard();
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(1.0f / 30);
  EXPECT_EQ(steps->stepsHeard() - before, 3);  // 2.25, 2.85 and 3.45 s of the six
  steps->set_enabled(false);
  before = steps->stepsHeard();
  for (int i = 0; i < 30; ++i) engine::Runtime::Step(1.0f / 30);
  EXPECT_EQ(steps->stepsHeard(), before) << "a disabled listener is unregistered";
}

}  // namespace
