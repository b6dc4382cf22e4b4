/*
 * Checks easing curves, single tweens and sequences by advancing time by hand and comparing
 * values, callback counts and active tweens. A test describes a Tween, gives it to
 * TweenManager::Play and moves it on with Steps, or with Runtime::Step where the time scale
 * matters. The manager and the time scale are shared by the whole process, so the fixture clears
 * the manager before and after each test and sets the scale back to 1. Tests that expect values
 * along the way set a linear ease, since a tween is not linear by default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

namespace {

using engine::Ease;
using engine::Easing;
using engine::Tween;
using engine::TweenManager;
using engine::Vector3;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenManager::Clear(); }
  void TearDown() override {
    // Callbacks hold references to a test's local variables, so tweens left over must not be
    // stepped after it.
    TweenManager::Clear();
    engine::Time::set_timeScale(1);
  }
  static void Steps(int n, float dt) {
    // The game clock and the unscaled clock get the same time here, so the time scale plays no
    // part.
    for (int i = 0; i < n; ++i) TweenManager::Step(dt, dt);
  }
};

// The ends are compared exactly, because a tween must land on its target and not merely near it.
// In between, a curve may overshoot, but by less than half the range.
TEST(Easing, EveryCurveStartsAtZeroAndLandsExactlyOnOne) {
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(Easing::Evaluate(ease, 0), 0.0f) << i;
    EXPECT_EQ(Easing::Evaluate(ease, 1), 1.0f) << i;
    EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << i << ": before the start holds the start";
    EXPECT_EQ(Easing::Evaluate(ease, 2), 1.0f) << i << ": past the end holds the end";
    for (float t = 0.05f; t < 1; t += 0.05f) {
      const float v = Easing::Evaluate(ease, t);
      EXPECT_TRUE(v > -0.5f && v < 1.5f) << i << " at " << t << ": " << v;
    }
  }
  struct Case {
    Ease ease;
    float t, value;
  };
  // Values worked out from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutCubic at
  // 0.25 is 4 * 0.25^3 = 0.0625, and OutExpo at 0.5 is 1 - 2^-5 = 0.96875.
  for (const Case& c :
       {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutCubic, 0.25f, 0.0625f},
        Case{Ease::InSine, 0.5f, 0.29289f}, Case{Ease::OutBack, 0.5f, 1.08769f}, Case{Ease::OutBounce, 0.5f, 0.765625f},
        Case{Ease::OutExpo, 0.5f, 0.96875f}}) {
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-4f) << static_cast<int>(c.ease);
  }
}

TEST_F(TweenTest, ATweenLandsOnItsTargetValueAndCompletesExactlyOnce) {
  struct Case {
    const char* name;
    float duration, delay, step;
    int steps;
    int loops;
    bool yoyo;
    float end;  // value after the steps
  };
  // Each case steps well past its end, so a second completion would be counted. Steps of 0.3 go
  // from 0.9 to 1.2 over a duration of 1 and must still give exactly 10. There and back counts as
  // two rounds, so it ends on 0.
  for (const Case& c : {
           Case{"uneven frames past the end", 1, 0, 0.3f, 10, 1, false, 10},
           Case{"a delay first", 0.5f, 0.4f, 0.1f, 20, 1, false, 10},
           Case{"no duration", 0, 0, 0.1f, 3, 1, false, 10},
           Case{"three rounds", 0.5f, 0, 0.1f, 40, 3, false, 10},
           Case{"there and back", 0.5f, 0, 0.1f, 40, 2, true, 0},
       }) {
    // No tween here produces -1, so a setter that was never called shows up.
    float value = -1;
    int completions = 0;
    auto handle = TweenManager::Play(Tween::Value(0, 10, c.duration, [&](float v) { value = v; })
                                         .SetDelay(c.delay)
                                         .SetLoops(c.loops, c.yoyo)
                                         .OnComplete([&] { ++completions; }));
    Steps(c.steps, c.step);
    EXPECT_EQ(value, c.end) << c.name;
    EXPECT_EQ(completions, 1) << c.name;
    EXPECT_FALSE(handle.IsActive()) << c.name;
  }
}

TEST_F(TweenTest, EveryRoundRunsForwardsUnlessTheLoopGoesThereAndBack) {
  for (bool yoyo : {false, true}) {
    float value = -1;
    TweenManager::Play(Tween::Value(0, 10, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(3, yoyo));
    // Five steps of 0.25 make 1.25 seconds, a quarter into round two: 2.5 going forwards, or 10 -
    // 2.5 = 7.5 on the way back.
    Steps(5, 0.25f);
    EXPECT_FLOAT_EQ(value, yoyo ? 7.5f : 2.5f) << "a quarter into the second round, yoyo " << yoyo;
    TweenManager::Clear();
  }
}

TEST_F(TweenTest, KillStopsWhereItIsUnlessAskedToComplete) {
  for (bool complete : {false, true}) {
    float value = -1;
    int completions = 0;
    auto handle = TweenManager::Play(
        Tween::Value(0, 10, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] { ++completions; }));
    Steps(1, 0.5f);
    handle.Kill(complete);
    // The second Kill meets a tween that is already gone and must not complete it again.
    handle.Kill(complete);
    Steps(3, 0.5f);
    EXPECT_EQ(value, complete ? 10 : 5);
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_EQ(TweenManager::activeCount(), 0u);
  }
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedStopsWithoutTouchingItOrCallingBack) {
  engine::SceneObject* object = engine::SceneObject::Create("mover");
  int completions = 0, applied = 0;
  TweenManager::Play(Tween::Move(object->transform(), {10, 0, 0}, 1).OnComplete([&] { ++completions; }));
  // This tween only counts its calls and touches no object; the target id alone ties its life to
  // the object.
  Tween counter = Tween::Value(0, 1, 1, [&](float) { ++applied; }).SetTarget(object->id());
  TweenManager::Play(counter);
  Steps(1, 0.25f);
  EXPECT_GT(object->transform().position().x, 0);
  const int before = applied;
  engine::DestroyImmediate(object);
  // Two seconds would be enough for both one-second tweens to finish, had they lived on.
  Steps(8, 0.25f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(applied, before);
  EXPECT_EQ(TweenManager::activeCount(), 0u);
}

TEST_F(TweenTest, MovesScalesAndRotationsStartFromWhereTheTransformIsWhenTheyStart) {
  engine::SceneObject* object = engine::SceneObject::Create("thing");
  engine::Transform& t = object->transform();
  TweenManager::Play(Tween::Move(t, {4, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f));
  TweenManager::Play(Tween::Scale(t, {3, 3, 3}, 1).SetEase(Ease::Linear));
  TweenManager::Play(Tween::Rotate(t, engine::Quaternion::Euler(0, 90, 0), 1).SetEase(Ease::Linear));
  t.set_position({2, 0, 0});  // moved before the delayed move starts
  // This uses up the move's delay exactly, so it takes its start from x = 2. Half a second later
  // it is halfway from 2 to 4, at 3. Scale and rotation had no delay and are halfway already.
  Steps(1, 0.5f);
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
  EXPECT_NEAR(t.eulerAngles().y, 45, 1e-3f);
  EXPECT_FLOAT_EQ(t.position().x, 2) << "the move has only just started";
  Steps(1, 0.5f);
  EXPECT_FLOAT_EQ(t.position().x, 3) << "halfway from where it started, not from where it was created";
  Steps(2, 0.5f);
  EXPECT_FLOAT_EQ(t.position().x, 4);
  EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3f);
}

TEST_F(TweenTest, ASequenceRunsItsStepsInTimelineOrderAndSkipsOnesWhoseObjectIsGone) {
  engine::SceneObject* gone = engine::SceneObject::Create("gone");
  std::vector<std::string> log;
  float a = 0, b = 0, c = 0;
  // Timeline in seconds: a runs 0 to 1 and b beside it 0 to 0.5, the interval lasts until 1.5,
  // where the callback fires, the move takes 1.5 to 2 and c 2 to 2.5.
  engine::TweenSequence sequence;
  sequence.Append(Tween::Value(0, 1, 1, [&](float v) { a = v; }).OnComplete([&] { log.push_back("a"); }))
      .Join(Tween::Value(0, 1, 0.5f, [&](float v) { b = v; }).OnComplete([&] { log.push_back("b"); }))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("call"); })
      .Append(Tween::Move(gone->transform(), {1, 1, 1}, 0.5f).OnComplete([&] { log.push_back("gone"); }))
      .Append(Tween::Value(0, 1, 0.5f, [&](float v) { c = v; }).OnComplete([&] { log.push_back("c"); }));
  EXPECT_FLOAT_EQ(sequence.duration(), 2.5f);
  int completions = 0;
  TweenManager::Play(sequence.ToTween().OnComplete([&] { ++completions; }));
  // Destroyed before the first step, so the object is already gone when the timeline reaches its
  // move. That must neither log "gone" nor keep c and the sequence from finishing.
  engine::DestroyImmediate(gone);
  Steps(1, 0.5f);
  EXPECT_EQ(b, 1) << "joined: runs beside the first";
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 1);
  EXPECT_EQ(c, 0);
  // Time is now 1.5, just enough for the callback to fire.
  Steps(2, 0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "call"}));
  Steps(3, 0.5f);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "call", "c"}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ALoopingSequenceStartsAndEndsEachStepOnceARoundAndAPausedFrameReplaysNothing) {
  int starts = 0, completions = 0;
  Tween step = Tween::Value(0, 1, 0.5f, [](float) {}).OnComplete([&] { ++completions; });
  step.onStart = [&] { ++starts; };
  engine::TweenSequence sequence;
  sequence.Append(step).AppendInterval(0.5f);
  TweenManager::Play(sequence.ToTween().SetLoops(3));
  // A round lasts one second, half step and half interval. This step, the four empty ones and the
  // eleven below add up to 12 * 0.25 = 3 seconds, exactly three rounds. Quarters add without
  // rounding error, so the last round is not missed by a fraction.
  Steps(1, 0.25f);
  EXPECT_EQ(starts, 1);
  Steps(4, 0);  // the game clock stopped
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completions, 0);
  Steps(11, 0.25f);
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(completions, 3);
}

TEST_F(TweenTest, UnscaledTweensRunOnWhileTheGameClockIsStopped) {
  float game = 0, unscaled = 0;
  TweenManager::Play(Tween::Value(0, 1, 1, [&](float v) { game = v; }));
  TweenManager::Play(Tween::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetUnscaled());
  engine::Time::set_timeScale(0);
  // Stepped by the runtime itself, once per frame.
  for (int i = 0; i < 3; ++i) engine::Runtime::Step(0.5f);
  EXPECT_EQ(game, 0) << "a stopped game clock holds game tweens";
  EXPECT_EQ(unscaled, 1);
  engine::Time::set_timeScale(2);
  engine::Runtime::Step(0.25f);
  // The 0.25 seconds count double and bring the tween to 0.5. It set no ease, so this also fixes
  // OutQuad as the default, with a value of 0.75.
  EXPECT_EQ(game, Easing::Evaluate(Ease::OutQuad, 0.5f)) << "twice as fast";
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensWhileTheyRun) {
  int chained = 0;
  // Declared before the first tween because its callback captures the handle by reference; it is
  // filled below, before any step runs the callback.
  engine::TweenHandle victim;
  TweenManager::Play(Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete([&] {
    victim.Kill();
    for (int i = 0; i < 50; ++i)
      TweenManager::Play(Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete([&] { ++chained; }));
  }));
  // Five seconds long, so within these steps only the Kill can end it.
  victim = TweenManager::Play(Tween::Value(0, 1, 5, [](float) {}));
  Steps(1, 0.2f);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(TweenManager::activeCount(), 50u) << "started ones wait for the next step";
  // The fifty last 0.1 seconds each, so one step of 0.2 completes them all.
  Steps(1, 0.2f);
  EXPECT_EQ(chained, 50);
}

}  // namespace
