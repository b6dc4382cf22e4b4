/*
 * Checks that events placed on a clip are told once per pass, in time order, whatever the frame
 * lengths, and by both the clip player and the animator. Play builds an object with a listener and
 * one of the two players, Runtime::Step moves the time, and the listener's text shows what fired.
 * The last test asks the clip directly which events a stretch of time crosses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class EventSpy : public Component, public AnimationEventReceiver {
  THRONG_COMPONENT(EventSpy)
 public:
  std::string heard;  // names, space-separated, in the order told
  // The separator goes before each name but the first, so the text compares directly with a case's
  // expected string.
  void AnimationStringEvent(const std::string& name) override { heard += (heard.empty() ? "" : " ") + name; }
};

// One second: "start" at 0, "mid" at the half, "end" at 1 (the seam, when it loops).
std::shared_ptr<AnimationClip> MarkedClip(WrapMode wrap) {
  auto clip = std::make_shared<AnimationClip>("marked", wrap);
  // Added from last to first, so the tests pass only if the clip orders events by time itself.
  clip->AddEvent(1, "end");
  clip->AddEvent(0.5f, "mid");
  clip->AddEvent(0, "start");
  return clip;
}

enum class Player { Animation, Animator };

// The listener sits on the same object as the player, which is where events are told; a listener
// on a child hears nothing.
EventSpy* Play(Player player, WrapMode wrap) {
  SceneObject* body = SceneObject::Create("body");
  auto* spy = body->AddComponent<EventSpy>();
  if (player == Player::Animation) {
    auto* anim = body->AddComponent<Animation>();
    anim->AddClip(MarkedClip(wrap), "marked");
    anim->Play("marked");
  } else {
    auto* animator = body->AddComponent<Animator>();
    animator->AddState("marked", MarkedClip(wrap));
    animator->Play("marked");
  }
  return spy;
}

struct Case {
  const char* what;
  WrapMode wrap;
  // Where the frames end matters: 0.5 and 0.5 stop right on the seam, and a further 0.01 crosses
  // it. A single frame of 3.2 s makes three whole passes and enters the fourth, short of its
  // middle.
  std::vector<float> steps;  // s per frame
  const char* heard;
};

std::vector<float> Frames(int count, float dt) { return std::vector<float>(static_cast<size_t>(count), dt); }

std::vector<float> Join(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(AnimationEvents, EachEventFiresOncePerPassHoweverTheFramesCutTheClip) {
  const Case cases[] = {
      {"the start fires on the first frame", WrapMode::Loop, {0.25f}, "start"},
      {"a frame ending on the seam leaves the end to the next frame", WrapMode::Loop, {0.5f, 0.5f}, "start mid"},
      {"the seam fires the end, then the next pass's start, once each",
       WrapMode::Loop,
       {0.5f, 0.5f, 0.01f},
       "start mid end start"},
      {"small frames over three passes", WrapMode::Loop, Join(Frames(90, 1.0f / 30), {0.01f}),
       "start mid end start mid end start mid end start"},
      {"a long frame skipping the middle still fires it", WrapMode::Loop, {0.1f, 0.8f}, "start mid"},
      {"one frame over several loops fires once per loop",
       WrapMode::Loop,
       {3.2f},
       "start mid end start mid end start mid end start"},
      {"a long frame from mid-pass over the seam", WrapMode::Loop, {0.75f, 0.5f}, "start mid end start"},
      {"a clip played once fires its end as it reaches it", WrapMode::Once, {0.5f, 0.5f}, "start mid end"},
      {"a clip played once fires nothing after its end", WrapMode::Once, {0.6f, 0.6f, 0.6f}, "start mid end"},
      {"one long frame over a clip played once", WrapMode::Once, {5}, "start mid end"},
  };
  for (Player player : {Player::Animation, Player::Animator}) {
    for (const Case& c : cases) {
      // Clears the body of the previous case, so only one player runs at a time.
      Runtime::Reset();
      EventSpy* spy = Play(player, c.wrap);
      for (float dt : c.steps) Runtime::Step(dt);
      EXPECT_EQ(spy->heard, c.heard) << c.what << (player == Player::Animation ? " (clip player)" : " (animator)");
    }
  }
}

TEST(AnimationEvents, FireWithoutAWindowAndOnlyForTheAnimatedObject) {
  Application::set_headless(true);
  EventSpy* spy = Play(Player::Animation, WrapMode::Loop);
  SceneObject* child = SceneObject::Create("child", &spy->gameObject().transform());
  auto* childSpy = child->AddComponent<EventSpy>();
  Runtime::Step(0.6f);
  // The setting is global, so it is put back before the checks.
  Application::set_headless(false);
  EXPECT_EQ(spy->heard, "start mid");
  EXPECT_EQ(childSpy->heard, "");
}

TEST(AnimationEvents, EventTimesKeepTheirOrderAndLengthenAClipWithoutKeys) {
  AnimationClip clip("marked", WrapMode::Loop);
  clip.AddEvent(0.4f, "b");
  clip.AddEvent(0.2f, "a");
  clip.AddEvent(0.4f, "c");
  clip.AddEvent(-1, "clamped");
  // Without curves the latest event sets the length, here 0.4 s.
  EXPECT_FLOAT_EQ(clip.length(), 0.4f);
  std::vector<const AnimationEvent*> crossed;
  clip.EventsCrossed(0, 0.3f, WrapMode::Loop, crossed);
  // The event at -1 was moved to 0, and a stretch starting at 0 includes it. The two events at 0.4
  // lie past 0.3 and stay out.
  ASSERT_EQ(crossed.size(), 2u);
  EXPECT_EQ(crossed[0]->name, "clamped");
  EXPECT_EQ(crossed[1]->name, "a");
  crossed.clear();
  // A stall of minutes on a short clip fires a bounded number of times, not once per lost loop.
  clip.EventsCrossed(0, 1e4f, WrapMode::Loop, crossed);
  // 10,000 s over a 0.4 s clip would be 25,000 loops, or 100,000 events with four on the clip; the
  // limit on passes per step keeps the list short.
  EXPECT_LE(crossed.size(), 4u * (AnimationClip::kMaxPassesPerStep + 2));
}

}  // namespace
