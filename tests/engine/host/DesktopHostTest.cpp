/*
 * Calls DesktopHost by class and method name, as the game does, and checks what comes back. Most
 * answers do not return from the call: they are queued in HostAnswers and reach a named object and
 * method when the runtime steps a frame. The fixture therefore registers a spy object for the
 * answers and moves time on in frames of 1/30 s. Other tests follow analytics into a file and
 * vibration into a recorder or a virtual SDL controller, and check that unknown calls and
 * undeliverable answers leave warnings.
 */
#include "engine/host/DesktopHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HostAnswers.h"
#include "engine/host/HostMessageTarget.h"
#include "engine/host/SdlRumble.h"
#include "engine/prefs/ScratchDirectory.h"

using engine::DesktopHost;
using engine::HostAnswers;
using Texts = std::vector<std::string>;

namespace {

// Takes the answers sent to its object by method, except those it is told to refuse.
class AnswerSpy : public engine::Component, public engine::HostMessageTarget {
  THRONG_COMPONENT(AnswerSpy)
 public:
  bool ReceiveHostMessage(std::string_view method, const std::string& text) override {
    if (method == "Refused") return false;
    got.push_back(std::string(method) + ":" + text);
    return true;
  }
  Texts got;
};

// Stands in for the motor and claims success at each start, so the host's timing can be read from
// the list of lengths.
class RumbleSpy final : public engine::Rumble {
 public:
  bool Start(int64_t ms) override {
    starts.push_back(ms);
    return true;
  }
  void Stop() override { ++stops; }
  std::vector<int64_t> starts;
  int stops = 0;
};

class DesktopHostTest : public ::testing::Test {
 protected:
  // The answer queue is shared by the whole process; an answer left by an earlier test would
  // otherwise reach this test's spy. TearDown clears it again and takes the host out of charge.
  void SetUp() override { HostAnswers::Clear(); }
  void TearDown() override {
    engine::Host::Use(nullptr);
    HostAnswers::Clear();
  }
  // A desktop host in charge, registered as the game does, with a spy on the answering object.
  DesktopHost& Start(engine::DesktopHostSettings settings = {}) {
    auto host = std::make_shared<DesktopHost>(std::move(settings));
    // The host in charge is held here by shared pointer. That keeps the returned reference valid
    // after this function ends, until TearDown puts null in its place.
    engine::Host::Use(host);
    spy = engine::SceneObject::Create("Sdk")->AddComponent<AnswerSpy>();
    // The object and method named here are where ad answers go, so the first name must match the
    // spy's scene object.
    host->CallStatic(DesktopHost::kAdClass, "init", {std::string("Sdk"), std::string("OnMessage"), false});
    host->CallStatic(DesktopHost::kAdClass, "SetApplicationPause", {std::string("OnBack")});
    host->CallStatic(DesktopHost::kAdClass, "SetQelGameFunc", {std::string("OnGames")});
    return *host;
  }
  // Steps whole frames, rounded to the nearest: 0.9 s is 27 frames and 1.0 / 30 is one. Without
  // the added half, a product just under a whole number would lose a frame.
  static void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 30 + 0.5); ++i) engine::Runtime::Step(1.0f / 30);
  }
  AnswerSpy* spy = nullptr;
};

TEST_F(DesktopHostTest, AnswersReachTheRegisteredObjectBetweenFrames) {
  DesktopHost& host = Start();
  host.CallStatic(DesktopHost::kAdClass, "loadVideoAd", {std::string("8_270")});
  Seconds(0.9);
  EXPECT_FALSE(host.CallStaticBool(DesktopHost::kAdClass, "isLoaded", {std::string("8_270")}));
  // Six more frames make 1.1 s since the request, past the fill that was still pending at 0.9 s.
  Seconds(0.2);
  EXPECT_TRUE(host.CallStaticBool(DesktopHost::kAdClass, "isLoaded", {std::string("8_270")}));
  host.CallStatic(DesktopHost::kAdClass, "showVideoAd", {std::string("8_270")});
  EXPECT_EQ(spy->got, (Texts{"OnMessage:8_270##0"})) << "answers wait for the next frame";
  Seconds(1.0 / 30);
  // No viewer was set, and the video counts as watched to the end straight away: 3, 5 and 4 all
  // arrive in the one frame.
  EXPECT_EQ(spy->got, (Texts{"OnMessage:8_270##0", "OnMessage:8_270##3", "OnMessage:8_270##5", "OnMessage:8_270##4"}));
}

TEST_F(DesktopHostTest, FocusChangesAndTheMiniGameCentreAnswerAsThePhoneDoes) {
  DesktopHost& host = Start();
  engine::Host::ApplicationPaused(true);
  engine::Host::ApplicationPaused(false);
  host.CallActivity("openQelGame");
  Seconds(2.5);
  host.CallActivity("closeQelGame");
  Seconds(1.0 / 30);
  // The play time is cut to whole seconds: 75 frames are 2.5 s and are reported as 2.
  EXPECT_EQ(spy->got, (Texts{"OnBack:true", "OnBack:false", "OnGames:PlayTime##desktop##2"}));
  EXPECT_EQ(host.GetStaticInt(DesktopHost::kVersionClass, "SDK_INT"), 0) << "no Android level on a desktop";
}

TEST_F(DesktopHostTest, BundlesAreLoggedWithTheirTypedValues) {
  ScratchDirectory dir;
  engine::DesktopHostSettings settings;
  settings.analyticsFile = dir / "analytics.jsonl";
  DesktopHost& host = Start(settings);
  engine::HostObject bundle = host.NewObject(DesktopHost::kBundleClass);
  host.CallObject(bundle, "putInt", {std::string("play_num"), int32_t{3}});
  host.CallObject(bundle, "putString", {std::string("period"), std::string("aft")});
  host.CallObject(bundle, "putInt", {std::string("play_num"), int32_t{4}});  // a key put twice keeps the last
  host.CallStatic(DesktopHost::kFirebaseClass, "logEvent", {std::string("game_play"), bundle});
  host.ReleaseObject(bundle);
  // Read while the host is still in charge, so the event must be in the file as soon as it is
  // logged, not only when the host goes.
  std::string text = ScratchDirectory::Read(dir / "analytics.jsonl");
  // The second put of play_num changes the value to 4 but keeps the key's place, ahead of period.
  EXPECT_NE(text.find(R"("service":"firebase","name":"game_play","params":{"play_num":{"type":"int","value":4},)"
                      R"("period":{"type":"string","value":"aft"}}})"),
            std::string::npos)
      << text;
}

TEST_F(DesktopHostTest, VibrationPlaysOnTheRumbleAndIsANoOpWithoutOne) {
  auto rumble = std::make_shared<RumbleSpy>();
  engine::DesktopHostSettings settings;
  settings.rumble = rumble;
  DesktopHost& host = Start(settings);
  host.CallStatic(DesktopHost::kMiscClass, "Vibrator", {int64_t{10}});
  // The lengths alternate between off and on, beginning with off, and -1 means that the pattern
  // runs once. It takes 700 ms in all, which the second below covers.
  host.CallStatic(DesktopHost::kMiscClass, "ContinueVibrator", {std::vector<int64_t>{100, 200, 100, 300}, int32_t{-1}});
  Seconds(1);
  EXPECT_EQ(rumble->starts, (std::vector<int64_t>{10, 200, 300})) << "off 100, on 200, off 100, on 300";
  host.CallStatic(DesktopHost::kMiscClass, "CancelVibrator", {});
  EXPECT_GE(rumble->stops, 1);
  rumble->starts.clear();
  // The 0 makes the pattern repeat from its first entry. One round is 300 ms, so the motor starts
  // at 100 ms and 400 ms; the next start, at 700 ms, lies past the half second.
  host.CallStatic(DesktopHost::kMiscClass, "ContinueVibrator", {std::vector<int64_t>{100, 200}, int32_t{0}});
  Seconds(0.5);
  EXPECT_EQ(rumble->starts, (std::vector<int64_t>{200, 200})) << "a looping pattern starts over";
  host.CallStatic(DesktopHost::kMiscClass, "CancelVibrator", {});

  // No device at all, and a controller rumble with no controller attached: nothing happens.
  engine::LogCapture log;
  // This host is not put in charge, so frames do not reach it and the test calls its Update
  // directly.
  DesktopHost none;
  none.CallStatic(DesktopHost::kMiscClass, "Vibrator", {int64_t{10}});
  none.CallStatic(DesktopHost::kMiscClass, "ContinueVibrator", {std::vector<int64_t>{0, 0}, int32_t{0}});
  none.Update(5);  // a pattern of zeros that loops must not spin
  none.CallStatic(DesktopHost::kMiscClass, "CancelVibrator", {});
  engine::SdlRumble pad;
  EXPECT_FALSE(pad.Start(10));
  pad.Stop();
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u);
}

// What a virtual controller was told to do with its motors, low and high.
using Motors = std::vector<std::pair<Uint16, Uint16>>;
int SDLCALL RecordMotors(void* motors, Uint16 low, Uint16 high) {
  static_cast<Motors*>(motors)->emplace_back(low, high);
  return 0;
}

// Plugs in a virtual game controller that records its motors; its device index, or -1.
int PlugPad(Motors& motors) {
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  pad.name = "virtual pad";
  // SDL hands this pointer back to RecordMotors at each rumble, so the list must outlive the
  // attached pad.
  pad.userdata = &motors;
  pad.Rumble = &RecordMotors;
  return SDL_JoystickAttachVirtualEx(&pad);
}

TEST_F(DesktopHostTest, AnAttachedControllerShakesUntilStoppedAndAnUnpluggedOneMakesWayForTheNext) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  Motors first, second;
  const int index = PlugPad(first);
  ASSERT_GE(index, 0) << SDL_GetError();
  {
    // The inner scope ends the rumble, and with it any hold on a controller, before the joystick
    // subsystem is shut down.
    engine::SdlRumble rumble;
    EXPECT_FALSE(rumble.Start(0));
    EXPECT_TRUE(rumble.Start(250));
    // A single entry also shows that the refused start of length 0 did not touch the motors.
    EXPECT_EQ(first, (Motors{{0xC000, 0xC000}}));
    rumble.Stop();
    EXPECT_EQ(first, (Motors{{0xC000, 0xC000}, {0, 0}}));
    SDL_JoystickDetachVirtual(index);
    EXPECT_FALSE(rumble.Start(250)) << "nothing left to shake";
    ASSERT_GE(PlugPad(second), 0) << SDL_GetError();
    // The same SdlRumble object must find the new pad by itself after its first one was pulled
    // out.
    EXPECT_TRUE(rumble.Start(250));
    EXPECT_EQ(second, (Motors{{0xC000, 0xC000}})) << "the pad plugged in later shakes";
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST_F(DesktopHostTest, CallsItDoesNotHaveAreLoggedAndAnswerNothing) {
  DesktopHost& host = Start();
  // Capturing starts after the host is set up, so only lines from the calls below are counted.
  engine::LogCapture log;
  EXPECT_FALSE(host.BindClass("com.example.Nothing"));
  // The method exists but takes a text; with a number it is treated as a call the host does not
  // have.
  host.CallStatic(DesktopHost::kAdClass, "loadVideoAd", {int32_t{7}});
  EXPECT_FALSE(host.CallStaticBool(DesktopHost::kAdClass, "isReady", {std::string("8_270")}));
  EXPECT_FALSE(host.NewObject("java.util.HashMap"));
  host.CallStatic("com.example.Nothing", "logEvent", {});
  // Five calls are made but four warnings expected, so the number is not simply one per call.
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 4u);
  EXPECT_TRUE(log.Contains("desktop host has no com.example.Nothing.logEvent()"))
      << "an event only counts on the analytics class";
}

TEST_F(DesktopHostTest, UndeliverableAnswersAreLoggedAndDropped) {
  Start();
  engine::LogCapture log;
  HostAnswers::Post("Nobody", "OnMessage", "x##0");
  HostAnswers::Post("Sdk", "Refused", "x##0");
  // One byte over the limit is enough for the answer to be dropped whole, not shortened.
  HostAnswers::Post("Sdk", "OnMessage", std::string(HostAnswers::kMaxAnswerBytes + 1, 'x'));
  HostAnswers::Post("Sdk", "OnMessage", "kept");
  Seconds(1.0 / 30);
  // The three bad answers were queued first and must not hold up the good one behind them, which
  // arrives in the same frame.
  EXPECT_EQ(spy->got, (Texts{"OnMessage:kept"}));
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 3u);
}

}  // namespace
