/*
 * Checks how clips move the parts of a small body, first through the clip player and then through
 * the animator with named states. MakeBody builds the parts, RunClip the motion, and Runtime::Step
 * moves the clock; the arm's angle then tells which moment of the clip is showing. The run clip
 * suits this because its values are easy to place: -30 at both ends, 30 at the half.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// A body with a "Bip001" bone holding an arm, and a one-second "run" clip: the arm swings
// -30..30..-30 degrees about x and the bone bobs 0.1 up at the half.
struct Body {
  SceneObject* root;
  Transform* bone;
  Transform* arm;
};

Body MakeBody() {
  SceneObject* root = SceneObject::Create("body");
  SceneObject* bone = SceneObject::Create("Bip001", &root->transform());
  bone->transform().set_localPosition({0, 1, 0});
  SceneObject* arm = SceneObject::Create("arm_l", &bone->transform());
  arm->transform().set_localPosition({-0.3f, 0.4f, 0});
  // Rest values other than zero on parts the clip leaves alone, so a test can tell "kept" from
  // "reset".
  arm->transform().set_localEulerAngles({0, 0, 10});
  return {root, &bone->transform(), &arm->transform()};
}

std::shared_ptr<AnimationClip> RunClip(WrapMode wrap = WrapMode::Loop) {
  auto clip = std::make_shared<AnimationClip>("run", wrap);
  // The path is relative to the object that holds the player. Each key lists time, value and two
  // slopes; 120 is the average rate of the swing, 60 degrees in half a second.
  clip->SetCurve("Bip001/arm_l", AnimatedProperty::LocalEulerX,
                 AnimationCurve({{0, -30, 120, 120}, {0.5f, 30, 0, 0}, {1, -30, -120, -120}}));
  clip->SetCurve("Bip001", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 1, 0.5f, 1.1f));
  return clip;
}

// Angles read back from 0 to 360, so a swing of -30 arrives as 330 and is brought back by
// subtracting 360.
float ArmSwing(const Body& b) {
  float x = b.arm->localEulerAngles().x;
  return x > 180 ? x - 360 : x;
}

TEST(Animation, PlayingAClipMovesTheNamedPartsOnTheGameClock) {
  Body b = MakeBody();
  auto* anim = b.root->AddComponent<Animation>();
  anim->AddClip(RunClip(), "run");
  ASSERT_TRUE(anim->Play("run"));
  EXPECT_NEAR(ArmSwing(b), -30, 1e-3f) << "the first frame shows at once";
  Runtime::Step(0.5f);
  EXPECT_NEAR(ArmSwing(b), 30, 1e-3f);
  EXPECT_NEAR(b.bone->localPosition().y, 1.1f, 1e-5f);
  Runtime::Step(0.75f);  // 1.25 s: a quarter into the second cycle
  EXPECT_TRUE(anim->IsPlaying("run"));
  // Expects the curve's own value at 0.25, as 1.25 s wraps round the one-second clip.
  EXPECT_NEAR(ArmSwing(b), RunClip()->curves()[0].curve.Evaluate(0.25f), 1e-3f);
  // Components the clip does not animate keep their authored values.
  EXPECT_NEAR(b.arm->localEulerAngles().z, 10, 1e-3f);
  EXPECT_EQ(b.arm->localPosition(), Vector3(-0.3f, 0.4f, 0));
  EXPECT_NEAR(b.bone->localPosition().x, 0, 1e-6f);
}

TEST(Animation, AOnceClipStopsAtItsEndAndHoldsTheLastPose) {
  Body b = MakeBody();
  auto* anim = b.root->AddComponent<Animation>();
  anim->AddClip(RunClip(WrapMode::Once), "wave");
  anim->Play("wave");
  Runtime::Step(0.6f);
  EXPECT_TRUE(anim->isPlaying());
  Runtime::Step(0.6f);
  EXPECT_FALSE(anim->IsPlaying("wave"));
  EXPECT_NEAR(ArmSwing(b), -30, 1e-3f);
  // 1.2 s have passed, but the time stops at the end and does not run over or wrap.
  EXPECT_NEAR(anim->GetState("wave")->normalizedTime(), 1, 1e-6f);
  anim->Play("wave");
  EXPECT_TRUE(anim->IsPlaying("wave")) << "a finished clip plays again from the start";
  EXPECT_EQ(anim->GetState("wave")->time, 0);
}

TEST(Animation, SwitchingClipsIsImmediateAndReplayingARunningClipDoesNotRewind) {
  Body b = MakeBody();
  auto* anim = b.root->AddComponent<Animation>();
  anim->AddClip(RunClip(), "run");
  auto idle = std::make_shared<AnimationClip>("idle");
  // A constant 5 degrees, a pose the run clip has neither at its start nor at its ends, so the
  // switch is visible at once.
  idle->SetCurve("Bip001/arm_l", AnimatedProperty::LocalEulerX, AnimationCurve::Linear(0, 5, 2, 5));
  anim->AddClip(idle, "idle");
  anim->Play("run");
  Runtime::Step(0.3f);
  anim->Play("run");
  EXPECT_NEAR(anim->GetState("run")->time, 0.3f, 1e-5f) << "no rewind";
  anim->Play("idle");
  EXPECT_FALSE(anim->IsPlaying("run"));
  EXPECT_TRUE(anim->IsPlaying("idle"));
  EXPECT_NEAR(ArmSwing(b), 5, 1e-3f) << "no blend: the new pose at once";
  // A failed Play changes nothing: the clip already running goes on.
  EXPECT_FALSE(anim->Play("walk")) << "no such clip";
  EXPECT_TRUE(anim->IsPlaying("idle"));

  // What the game does: make a clip the default one and play it.
  anim->clip = anim->GetClip("run");
  // Play without a name takes the clip set as default.
  EXPECT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("run"));
}

TEST(Animation, PlaysAutomaticallyWhenEnabledAndCopiesAnimateTheirOwnParts) {
  Body b = MakeBody();
  auto* anim = b.root->AddComponent<Animation>();
  anim->clip = RunClip();
  b.root->SetActive(false);
  // The player was enabled when it was added, before it had a clip; switching the object off and
  // on enables it again, now with one.
  b.root->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("run"));

  // Copied before any time has passed, so copy and original both start at 0 and should agree at
  // each step.
  SceneObject* copy = Instantiate(*b.root);
  Transform* copyArm = copy->transform().Find("Bip001/arm_l");
  ASSERT_NE(copyArm, nullptr);
  Runtime::Step(0.5f);
  EXPECT_NEAR(copyArm->localEulerAngles().x, 30, 1e-3f);
  EXPECT_NEAR(ArmSwing(b), 30, 1e-3f) << "the original runs on in step";
  b.root->GetComponent<Animation>()->Stop();
  Runtime::Step(0.25f);
  EXPECT_NEAR(ArmSwing(b), 30, 1e-3f) << "stopped: the original no longer moves";
  // The copy has moved on to 0.75 s while the original rests at 0.5 s: stopping one does not stop
  // the other.
  EXPECT_NE(copyArm->localEulerAngles().x, b.arm->localEulerAngles().x);
}

TEST(Animation, APlayerAddedToALiveObjectStartsItsClipBeforeItsFirstFrame) {
  Body b = MakeBody();
  auto* anim = b.root->AddComponent<Animation>();  // enabled at once, still without a clip
  anim->clip = RunClip();
  Runtime::Step(0.25f);
  EXPECT_TRUE(anim->IsPlaying("run"));
  // The whole first step counts, so the clip started at 0 before that frame advanced it.
  EXPECT_NEAR(ArmSwing(b), RunClip()->curves()[0].curve.Evaluate(0.25f), 1e-3f);
}

TEST(Animation, CurvesOnMissingPartsAreLoggedOnceAndSkipped) {
  Body b = MakeBody();
  auto clip = RunClip();
  clip->SetCurve("Bip001/arm_r", AnimatedProperty::LocalEulerX, AnimationCurve::Linear(0, 0, 1, 90));
  auto* anim = b.root->AddComponent<Animation>();
  anim->AddClip(clip, "run");
  // Opened before Play, so a report made while the clip starts is counted along with those from
  // the two steps.
  LogCapture log;
  anim->Play("run");
  Runtime::Step(0.5f);
  Runtime::Step(0.5f);
  EXPECT_EQ(log.Count("clip 'run' on 'body': no object at 'Bip001/arm_r'; its curve is skipped"), 1u);
  EXPECT_NEAR(ArmSwing(b), -30, 1e-3f) << "the other curves still play";
}

TEST(Animator, PlayingAStateRunsItsClipAndAFinishedOnceStateStartsOver) {
  Body b = MakeBody();
  auto* animator = b.root->AddComponent<Animator>();
  animator->AddState("Effect", RunClip(WrapMode::Once));
  animator->Play("Effect");
  EXPECT_TRUE(animator->IsInState("Effect"));
  Runtime::Step(0.5f);
  EXPECT_NEAR(ArmSwing(b), 30, 1e-3f);
  animator->Play("Effect");
  // Playing the current state again while it runs leaves its time alone; had it restarted, this
  // would be 0.
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f) << "a running state runs on";
  Runtime::Step(0.6f);
  EXPECT_FALSE(animator->isPlaying());
  // A finished state stays the current one, so "in the state" and "playing" are separate
  // questions.
  EXPECT_TRUE(animator->IsInState("Effect"));
  animator->Play("Effect");
  EXPECT_TRUE(animator->isPlaying()) << "played again after it finished";
  EXPECT_NEAR(animator->normalizedTime(), 0, 1e-6f);
  // The second argument is a start point as a share of the clip. Given one, even a running state
  // jumps there, and the pose at 0.5 shows without a step.
  animator->Play("Effect", 0.5f);
  EXPECT_NEAR(ArmSwing(b), 30, 1e-3f);

  LogCapture log;
  animator->Play("Nope");
  EXPECT_TRUE(log.Contains("animator on 'body': no state 'Nope'"));
  // An unknown name is logged and the current state is kept.
  EXPECT_TRUE(animator->IsInState("Effect"));
}

TEST(Animator, EntersItsDefaultStateWhenEnabledAndScalesTimeBySpeed) {
  Body b = MakeBody();
  // Inactive while it is set up, so the state, the default name and the speed are all in place
  // when it is first enabled.
  b.root->SetActive(false);
  auto* animator = b.root->AddComponent<Animator>();
  animator->AddState("Idle", RunClip());
  animator->defaultState = "Idle";
  animator->speed = 0.5f;
  b.root->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Idle"));
  Runtime::Step(1.0f);
  EXPECT_NEAR(ArmSwing(b), 30, 1e-3f) << "half speed: half a cycle in a second";
}

}  // namespace
