/*
 * Checks how Input turns calls from the devices into what one frame of the game sees. Pointer,
 * key, wheel and text calls wait in a queue until Runtime::Step delivers them, so the tests feed
 * input, step a frame and then look. Input is static and shared by the whole process, which is why
 * every test starts from Reset. The last test records device calls and applies them again during
 * playback, when the devices themselves are ignored.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

using engine::DragEvent;
using engine::DragPhase;
using engine::Input;

namespace {

class InputTest : public ::testing::Test {
 protected:
  std::vector<DragEvent> seen;
  void SetUp() override {
    Input::Reset();
    Input::AddDragListener([this](const DragEvent& e) { seen.push_back(e); });
  }
  // Reset also drops the drag listener, which captures this fixture and must not outlive it.
  void TearDown() override { Input::Reset(); }
};

// Pointer 7 is down first and owns the drag, so of the four calls only its own two become events:
// Begin, then Drag at (20, 30).
TEST_F(InputTest, FirstPointerDrivesTheDragAndOthersAreIgnoredUntilItLifts) {
  Input::PointerDown(7, {10, 10});
  Input::PointerDown(8, {50, 50});  // a second finger
  Input::PointerMove(8, {60, 60});
  Input::PointerMove(7, {20, 30});
  EXPECT_TRUE(seen.empty()) << "delivered at the start of the next frame";
  engine::Runtime::Step(1.0f / 30);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].phase, DragPhase::Begin);
  EXPECT_EQ(seen[1].phase, DragPhase::Drag);
  EXPECT_EQ(seen[1].position, engine::Vector2(20, 30));
  // Lifting pointer 8 gives no event, because it never drove the drag. Lifting 7 gives End and
  // frees the drag, so 8's new press gives Begin within the same frame.
  Input::PointerUp(8, {60, 60});
  Input::PointerUp(7, {20, 30});
  Input::PointerDown(8, {1, 1});  // now the other finger may drive
  engine::Runtime::Step(1.0f / 30);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].phase, DragPhase::End);
  EXPECT_EQ(seen[3].phase, DragPhase::Begin);
}

TEST_F(InputTest, KeysChangeAtFrameStartsAndDownIsOneFrameOnly) {
  Input::SetKey(engine::KeyCode::W, true);
  EXPECT_FALSE(Input::GetKey(engine::KeyCode::W));
  engine::Runtime::Step(1.0f / 30);
  EXPECT_TRUE(Input::GetKey(engine::KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::W));
  engine::Runtime::Step(1.0f / 30);
  EXPECT_TRUE(Input::GetKey(engine::KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::W));
  // Each axis is clamped by itself, without scaling the vector: x goes from 3 to 1 and y stays
  // -0.5. The value can be read without stepping a frame.
  Input::SetStick({3, -0.5f});
  EXPECT_EQ(Input::stick(), engine::Vector2(1, -0.5f));
}

TEST_F(InputTest, ATapShorterThanAFrameIsStillAPressInTheOrderItCame) {
  using engine::KeyCode;
  // Down and up both come before the step. The event list keeps both, but the held state lets go
  // only at the following frame, so code that polls GetKey does not miss the tap.
  Input::SetKey(KeyCode::Escape, true);
  Input::SetKey(KeyCode::Escape, false);
  Input::SetKey(KeyCode::PadA, true);
  engine::Runtime::Step(1.0f / 30);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << "held for this frame, however briefly";
  const auto& events = Input::keyEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, KeyCode::Escape);
  EXPECT_TRUE(events[0].down);
  EXPECT_FALSE(events[1].down);
  EXPECT_EQ(events[2].key, KeyCode::PadA);
  engine::Runtime::Step(1.0f / 30);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::PadA)) << "down is one frame only";
  EXPECT_TRUE(Input::GetKey(KeyCode::PadA));
  EXPECT_TRUE(Input::keyEvents().empty());
  engine::Runtime::Step(1.0f / 30);
  EXPECT_TRUE(Input::keyEvents().empty()) << "told once";
  // Keys that come while a text is edited are marked, so the interface leaves them to the text.
  Input::StartTextInput();
  // The mark is set when the key arrives, not when the frame delivers it: text input is off again
  // by the Step, yet this press still counts as typed.
  Input::SetKey(KeyCode::W, true);
  Input::StopTextInput();
  Input::SetKey(KeyCode::W, false);
  engine::Runtime::Step(1.0f / 30);
  ASSERT_EQ(Input::keyEvents().size(), 2u);
  EXPECT_TRUE(Input::keyEvents()[0].whileTyping);
  EXPECT_FALSE(Input::keyEvents()[1].whileTyping);
}

TEST_F(InputTest, TheWheelTurnsArriveForOneFrameAndTheRightStickIsClamped) {
  Input::Scroll({10, 20}, {0, -1});
  Input::Scroll({10, 20}, {0, 0});  // no turn at all
  Input::SetRightStick({-2, 0.5f});
  EXPECT_TRUE(Input::scrollEvents().empty()) << "delivered at the start of the next frame";
  engine::Runtime::Step(1.0f / 30);
  // Two Scroll calls but one event: a turn of (0, 0) is dropped.
  ASSERT_EQ(Input::scrollEvents().size(), 1u);
  EXPECT_EQ(Input::scrollEvents()[0].position, engine::Vector2(10, 20));
  EXPECT_EQ(Input::scrollEvents()[0].amount, engine::Vector2(0, -1));
  EXPECT_EQ(Input::rightStick(), engine::Vector2(-1, 0.5f));
  EXPECT_EQ(Input::stick(), engine::Vector2(0, 0)) << "the sticks are apart";
  for (int frame = 0; frame < 2; ++frame) {
    engine::Runtime::Step(1.0f / 30);
    EXPECT_TRUE(Input::scrollEvents().empty()) << "a turn is told once, frame " << frame;
  }
}

}  // namespace

namespace {

// Works without the fixture, so it resets Input itself at both ends.
TEST(TextInput, ArrivesOnlyWhileOnInOrderForOneFrameAndThePlatformIsToldOnce) {
  Input::Reset();
  std::vector<bool> platform;
  Input::SetTextInputPlatform([&](bool on) { platform.push_back(on); });
  Input::PushText("lost");  // nobody is editing
  Input::StartTextInput();
  Input::StartTextInput();
  Input::PushText("a");
  Input::SetComposition("b");
  Input::PushEditKey(engine::EditKey::Backspace);
  engine::Runtime::Step(1.0f / 30);
  const auto& events = Input::textEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, engine::TextEvent::Kind::Commit);
  EXPECT_EQ(events[0].text, "a");
  EXPECT_EQ(events[1].kind, engine::TextEvent::Kind::Composition);
  EXPECT_EQ(events[2].key, engine::EditKey::Backspace);
  engine::Runtime::Step(1.0f / 30);
  EXPECT_TRUE(Input::textEvents().empty()) << "each frame sees only its own";
  Input::PushText("c");
  Input::StopTextInput();
  engine::Runtime::Step(1.0f / 30);
  EXPECT_TRUE(Input::textEvents().empty()) << "stopping drops what was still queued";
  // The first false comes ahead of the true from StartTextInput, the second Start adds nothing,
  // and StopTextInput gives the last false.
  EXPECT_EQ(platform, (std::vector<bool>{false, true, false}));
  // The callback refers to the local `platform`, so it is removed before that vector goes away.
  Input::SetTextInputPlatform(nullptr);
  Input::Reset();
}

}  // namespace

namespace {

TEST_F(InputTest, ARecordedFrameFedBackDuringPlaybackActsAsTheDevicesDidWhileTheyAreIgnored) {
  std::vector<engine::InputEvent> recorded;
  Input::SetRecorder([&](const engine::InputEvent& e) { recorded.push_back(e); });
  Input::StartTextInput();
  Input::PointerDown(3, {5, 6});
  Input::SetKey(engine::KeyCode::W, true);
  Input::SetStick({0.5f, -2});
  Input::PushText("hé");
  Input::PushEditKey(engine::EditKey::Submit);
  // The recorder hears each device call at once, before any frame. StartTextInput is not among the
  // five, so the replay has to turn text input on itself.
  ASSERT_EQ(recorded.size(), 5u);
  EXPECT_EQ(recorded[0].kind, engine::InputEvent::Kind::PointerDown);
  EXPECT_EQ(recorded[3].text, "hé");
  // Taken off before the replay, so nothing can be added to `recorded` while the loop runs over
  // it.
  Input::SetRecorder(nullptr);
  engine::Runtime::Step(1.0f / 30);
  const size_t live = seen.size();
  const auto liveText = Input::textEvents().size();

  Input::Reset();
  // Reset dropped the listener, so it is added again. `seen` still holds the live events, hence
  // the expected total of 2 * live.
  Input::AddDragListener([this](const DragEvent& e) { seen.push_back(e); });
  Input::StartTextInput();
  Input::SetPlayback(true);
  Input::PointerDown(9, {100, 100});  // the device, ignored
  Input::SetKey(engine::KeyCode::S, true);
  for (const engine::InputEvent& e : recorded) Input::Apply(e);
  engine::Runtime::Step(1.0f / 30);
  ASSERT_EQ(seen.size(), 2 * live);
  // Pointer 9 went down first and would own the drag, at (100, 100), had playback let it in.
  EXPECT_EQ(seen.back().position, engine::Vector2(5, 6));
  EXPECT_TRUE(Input::GetKey(engine::KeyCode::W));
  EXPECT_FALSE(Input::GetKey(engine::KeyCode::S));
  // The recorded y of -2 comes out clamped to -1, as it would live.
  EXPECT_EQ(Input::stick(), engine::Vector2(0.5f, -1));
  EXPECT_EQ(Input::textEvents().size(), liveText);
}

}  // namespace
