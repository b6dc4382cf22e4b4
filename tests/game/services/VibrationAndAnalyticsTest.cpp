/*
 * Checks vibration requests, analytics events and the count of time spent in the app, mostly
 * through the calls a recording host writes down. An analytics event goes to the host at once, but
 * its app-events copy waits in a queue until a frame has brought that SDK up. Tests therefore
 * choose whether to look before or after the first frame. Vibration is timed by the game clock,
 * which Step moves, while event hours and time in the app come from the wall clock set through the
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "game/data/PlayerData.h"
#include "game/services/ServicesFixture.h"

using game::Analytics;
using game::SDK::Misc;
using Calls = std::vector<std::string>;

namespace {

class Vibration : public ServicesFixture {
 protected:
  // The prefix includes the class and the opening bracket, so ContinueVibrator calls are not
  // counted.
  size_t Pulses() const {
    size_t n = 0;
    for (const auto& c : host.Calls()) n += c.starts_with("com.zorv.Misc.MiscHelp.Vibrator(");
    return n;
  }
};

TEST_F(Vibration, OnePulseAtATimeAndTheNextOneExactlyWhenTheLastEnds) {
  // The pulse runs from 0.5 to 0.75. These steps are exact in binary floating point, so the clock
  // meets the end without a rounding error, and a request at that very moment must pass.
  engine::Runtime::Step(0.5f);
  Misc::Vibrator(0.25f);
  Misc::Vibrator(0.25f);
  EXPECT_EQ(Pulses(), 1u) << "two requests in one frame";
  engine::Runtime::Step(0.125f);
  Misc::Vibrator(0.01f);
  EXPECT_EQ(Pulses(), 1u) << "still running";
  engine::Runtime::Step(0.125f);  // the clock now equals the end of the pulse
  Misc::Vibrator(0.01f);
  // Seconds reach the host as whole milliseconds in a long: 0.01 becomes 10L.
  EXPECT_EQ(host.Calls().back(), "com.zorv.Misc.MiscHelp.Vibrator(10L)");
  EXPECT_EQ(Pulses(), 2u);
}

TEST_F(Vibration, PatternsNeedTwoEntriesAndLeaveSinglePulsesAlone) {
  Misc::ContinueVibrator({}, -1);
  Misc::ContinueVibrator({0.5f}, -1);
  EXPECT_TRUE(host.Calls().empty());
  Misc::ContinueVibrator({0.5f, 0.5f}, 0);
  // Sent in the same frame as the pattern: a pattern does not start the wait that holds back
  // single pulses.
  Misc::Vibrator(0.01f);
  EXPECT_EQ(host.Calls(),
            (Calls{"com.zorv.Misc.MiscHelp.ContinueVibrator([500,500], 0)", "com.zorv.Misc.MiscHelp.Vibrator(10L)"}));
}

TEST(AnalyticsTimePeriod, HoursFallIntoTheirPeriods) {
  // The hours sit in pairs on both sides of each change: 6 and 7, 11 and 12, 13 and 14, 18 and 19.
  struct Case {
    int hour;
    const char* period;
  } cases[] = {{0, "ear"},  {6, "ear"},  {7, "mor"},  {11, "mor"}, {12, "mid"},
               {13, "mid"}, {14, "aft"}, {18, "aft"}, {19, "nig"}, {23, "nig"}};
  for (const Case& c : cases) EXPECT_EQ(Analytics::TimePeriod(c.hour), c.period) << c.hour;
}

class AppEventQueue : public ServicesFixture {};

TEST_F(AppEventQueue, OpenEventCarriesTheLocalHourAndItsPeriod) {
  // Set before the services start, because the first frame sends the event. One minute before
  // 14:00 still counts as hour 13.
  clock->Set({2026, 3, 14, 13, 59, 30, 0});
  StartServices();
  EXPECT_EQ(host.firebaseEvents, (Calls{R"(game_open{"open_time", 13, "time_period", "mid"})"}));
}

TEST_F(AppEventQueue, EventsBeforeTheSdkIsUpArriveInOrderEachWithItsLogLine) {
  engine::LogCapture log;
  engine::SceneObject::Create("Analytics")->AddComponent<Analytics>();
  Analytics::GameToolsSend(true);
  Analytics::AdIntGameoverEvent();
  EXPECT_EQ(host.firebaseEvents.size(), 2u) << "the host hears at once";
  EXPECT_TRUE(host.appEvents.empty()) << "the app-events SDK is not up yet";
  Frame();
  // Activation comes first, then the queue in the order it was filled, then the open event added
  // by this frame. The flag true arrives as 1.
  EXPECT_EQ(host.appEvents, (Calls{"app_activate{}", "game_tools_send{if_sta=1}", "ad_int_gameover{}",
                                   R"(game_open{open_time=21, time_period="nig"})"}));
  std::vector<std::string> sent;
  for (const auto& line : log.lines()) {
    if (line.text.starts_with("FB.LogAppEvent : ")) sent.push_back(line.text);
  }
  // app_activate has no such log line, so three lines stand against four events.
  EXPECT_EQ(sent, (Calls{"FB.LogAppEvent : game_tools_send", "FB.LogAppEvent : ad_int_gameover",
                         "FB.LogAppEvent : game_open"}));
  EXPECT_TRUE(log.Contains("sucesses to Initialize the Facebook SDK"));
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u) << "sending events is news, not a fault";
  EXPECT_TRUE(Analytics::PendingAppEvents().empty());
}

TEST_F(AppEventQueue, AnEventWithoutParametersSendsAnEmptyBundleAndNoMap) {
  Analytics::AdIntFinishedEvent();
  // The bundle is created even with nothing to put in it, and released only after the event that
  // uses it.
  EXPECT_EQ(host.Calls(), (Calls{"new android.os.Bundle",
                                 R"(com.zorv.firebase.FirebaseHelp.logEvent("ad_int_finished", android.os.Bundle#1))",
                                 "release android.os.Bundle#1"}));
  // No frame has run, so the event is still queued. Its parameters are absent altogether, not an
  // empty list.
  ASSERT_EQ(Analytics::PendingAppEvents().size(), 1u);
  EXPECT_FALSE(Analytics::PendingAppEvents().front().params.has_value());
}

}  // namespace

namespace {

class TimeInApp : public ServicesFixture {};

TEST_F(TimeInApp, EachPauseAddsTheWallClockSinceTheLastPauseIncludingTimeAway) {
  game::PlayerData& data = game::PlayerData::Instance();
  data.AddYesterdayAplicationTime(0, true);
  StartServices();
  clock->AdvanceSeconds(90);
  engine::Host::ApplicationPaused(true);
  EXPECT_FLOAT_EQ(data.GetYesterdayAplicationTime(), 90);
  clock->AdvanceSeconds(10);
  engine::Host::ApplicationPaused(false);  // counts nothing
  EXPECT_FLOAT_EQ(data.GetYesterdayAplicationTime(), 90);
  clock->AdvanceSeconds(30);
  engine::Host::ApplicationPaused(true);
  // The resume at 100 s left the starting point at the first pause, so this pause adds 10 + 30 =
  // 40 to the 90.
  EXPECT_FLOAT_EQ(data.GetYesterdayAplicationTime(), 130) << "the 10 s away count at the next pause";
}

}  // namespace
