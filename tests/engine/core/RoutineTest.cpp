/*
 * Runs coroutines, a generator and delayed calls and checks in which frame each part takes place.
 * Starting a routine runs it at once up to its first wait, and Runtime::Step then resumes what is
 * due. The routines write to the fixture's trace, many with the frame number, so both order and
 * timing can be compared.
 */
#include <gtest/gtest.h>

#include "Spy.h"
#include "engine/core/RoutineFrames.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using engine::Routine;
using engine::Runtime;
using engine::SceneObject;
using testing_support::Spy;

namespace {

class Routines : public ::testing::Test {
 protected:
  // Built anew for each test along with the trace. The routines are members that use this fixture,
  // so it must outlive their last resume.
  Spy* owner = SceneObject::Create("owner")->AddComponent<Spy>();
  std::vector<std::string> trace;

  Routine Frames() {
    trace.push_back("begin@" + std::to_string(engine::Time::frameCount()));
    co_await engine::NextFrame();
    trace.push_back("after1@" + std::to_string(engine::Time::frameCount()));
    co_await engine::NextFrame();
    trace.push_back("after2@" + std::to_string(engine::Time::frameCount()));
  }
  Routine Seconds(double s) {
    co_await engine::WaitForSeconds(s);
    trace.push_back("waited@" + std::to_string(engine::Time::frameCount()));
  }
  Routine Inner() {
    trace.push_back("inner");
    co_await engine::NextFrame();
    trace.push_back("inner-done");
  }
  Routine Outer() {
    co_await Inner();
    trace.push_back("outer-done@" + std::to_string(engine::Time::frameCount()));
  }
};

TEST_F(Routines, RunToTheFirstWaitAtOnceThenOncePerFrame) {
  owner->StartCoroutine(Frames());
  EXPECT_EQ(trace, (std::vector<std::string>{"begin@0"}));
  Runtime::Step(0.1f);
  Runtime::Step(0.1f);
  // The routine ended in the second step, so this one must add nothing.
  Runtime::Step(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"begin@0", "after1@1", "after2@2"}));
}

TEST_F(Routines, WaitForSecondsResumesInTheFirstFrameAtOrPastTheTime) {
  owner->StartCoroutine(Seconds(0.3));
  for (int i = 0; i < 5; ++i) Runtime::Step(0.1f);
  // 0.1 s frames: the clock reads 0.3 in frame 3 (accumulated in double, so no float drift).
  EXPECT_EQ(trace, (std::vector<std::string>{"waited@3"}));
}

TEST_F(Routines, NestedRoutineRunsAsPartOfTheOuterOne) {
  owner->StartCoroutine(Outer());
  EXPECT_EQ(trace, (std::vector<std::string>{"inner"}));
  Runtime::Step(0.1f);
  // When Inner ends, Outer goes on in the same frame; joining the two costs no extra frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"inner", "inner-done", "outer-done@1"}));
}

TEST_F(Routines, StoppedByStopAllDeactivationAndDestruction) {
  owner->StartCoroutine(Frames());
  owner->StopAllCoroutines();
  Runtime::Step(0.1f);
  EXPECT_EQ(trace.size(), 1u);

  trace.clear();
  owner->StartCoroutine(Frames());
  owner->gameObject().SetActive(false);
  // Activating the object again does not bring its routines back.
  owner->gameObject().SetActive(true);
  Runtime::Step(0.1f);
  EXPECT_EQ(trace.size(), 1u) << "deactivating the object ends its routines";

  trace.clear();
  owner->StartCoroutine(Frames());
  engine::Destroy(&owner->gameObject());
  Runtime::Step(0.1f);  // resumes once more in the frame of the Destroy call
  Runtime::Step(0.1f);
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(Routines, AnEndedRoutineLeavesItsFrameForTheNextOfItsSize) {
  owner->StartCoroutine(Frames());
  Runtime::Step(0.1f);
  Runtime::Step(0.1f);  // ended
  const size_t kept = engine::RoutineFrames::keptCount();
  // Other routines may have left frames behind, so the checks below compare with this count
  // instead of a fixed number.
  EXPECT_GE(kept, 1u);
  owner->StartCoroutine(Frames());
  EXPECT_EQ(engine::RoutineFrames::keptCount(), kept - 1) << "the new routine took the kept frame";
  Runtime::Step(0.1f);
  Runtime::Step(0.1f);
  EXPECT_EQ(engine::RoutineFrames::keptCount(), kept);
  EXPECT_EQ(trace.size(), 6u) << "both ran to their end";
}

TEST_F(Routines, NotStartedOnAnInactiveObject) {
  owner->gameObject().SetActive(false);
  owner->StartCoroutine(Frames());
  // Not even the part before the first wait runs.
  EXPECT_TRUE(trace.empty());
}

TEST(Generator, SteppedToItsEndByTheCaller) {
  // The lambda object is gone after this statement while the generator lives on, so it must
  // capture nothing: captures would dangle at the first MoveNext.
  auto steps = []() -> engine::Generator<bool> {
    co_yield true;
    co_yield false;
    co_yield true;
  }();
  std::vector<bool> seen;
  while (steps.MoveNext()) seen.push_back(steps.Current());
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(steps.MoveNext());
}

TEST(Invoke, RunsAfterTheDelayAndCanBeCancelledByName) {
  Spy* owner = SceneObject::Create("owner")->AddComponent<Spy>();
  std::vector<std::string> calls;
  // With steps of 0.1 s, a delay of 0.25 is not yet due at 0.2 and runs in the third step, at 0.3.
  owner->Invoke("Relive", 0.25f, [&] { calls.push_back("Relive"); });
  owner->Invoke("Other", 0.1f, [&] { calls.push_back("Other"); });
  owner->Invoke("Cancelled", 0.1f, [&] { calls.push_back("Cancelled"); });
  EXPECT_TRUE(owner->IsInvoking("Relive"));
  owner->CancelInvoke("Cancelled");
  Runtime::Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"Other"}));
  Runtime::Step(0.1f);
  Runtime::Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"Other", "Relive"}));
  EXPECT_FALSE(owner->IsInvoking("Relive"));

  owner->Invoke("Gone", 0.1f, [&] { calls.push_back("Gone"); });
  engine::DestroyImmediate(&owner->gameObject());
  // The step is longer than the 0.1 s delay, so the call would have come due here if its owner
  // still existed.
  Runtime::Step(0.2f);
  EXPECT_EQ(calls.size(), 2u) << "a destroyed owner's calls never run";
}

}  // namespace
