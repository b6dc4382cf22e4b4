/*
 * Checks the text protocol between the game and its Android host in both directions. Calls through
 * the ad, analytics and vibration facades are recorded by the host as text and compared exactly,
 * arguments and order included. Answer goes the other way: it delivers a method name and a text,
 * which the manager turns into callbacks, new loads, analytics events and log lines. The recorded
 * lists grow across calls, so the tests clear the host before the step they measure.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/services/FirebaseHelp.h"
#include "game/services/ServicesFixture.h"

using game::AD;
using game::Analytics;
using game::PlarionManage;
using Calls = std::vector<std::string>;

namespace {

class HostProtocol : public ServicesFixture {};

TEST_F(HostProtocol, StartUpRegistersTheAnswerMethodsThenPreloadsTheVideos) {
  StartServices();
  Calls calls = host.Calls();
  // Stops the test on a short list, since taking begin() + 7 of fewer than seven entries would be
  // undefined behaviour.
  ASSERT_GE(calls.size(), 7u);
  // The first seven calls are compared in order: the answer methods are registered before the
  // first video is requested, so a load has a method to report to. The analytics init is merely
  // counted below, so its place in the list is free.
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + 7),
            (Calls{R"(com.zorv.plarionAD.init("PlarionManage", "OnMessage", false))",
                   R"(com.zorv.plarionAD.SetApplicationPause("OnApplicationBackstage"))",
                   R"(com.zorv.plarionAD.SetQelGameFunc("OnQelGameBackCall"))",
                   R"(com.zorv.plarionAD.loadVideoAd("8_270"))", R"(com.zorv.plarionAD.loadVideoAd("8_300"))",
                   R"(com.zorv.plarionAD.loadVideoAd("8_301"))", R"(com.zorv.plarionAD.loadVideoAd("8_303"))"}));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "com.zorv.firebase.FirebaseHelp.init()"), 1);
  EXPECT_EQ(host.firebaseEvents.size(), 1u) << "the open event, at the first frame";
}

TEST_F(HostProtocol, EachFacadeCallReachesItsClassAndMethodWithItsArguments) {
  StartServices();
  // Each row pairs one facade call with the complete list of host calls it may cause, so an extra
  // call fails the row just as a wrong argument does.
  struct Case {
    const char* what;
    std::function<void()> call;
    Calls expected;
  } cases[] = {
      {"ready?", [] { AD::instance()->CanShowAd("8_270"); }, {R"(com.zorv.plarionAD.isLoaded("8_270"))"}},
      {"video", [] { AD::instance()->ShowVideo("8_268", nullptr); }, {R"(com.zorv.plarionAD.showVideoAd("8_268"))"}},
      {"interstitial",
       [] { AD::instance()->ShowInterstitial("8_267", nullptr); },
       {R"(com.zorv.plarionAD.showInterstitialAd("8_267"))"}},
      {"banner", [] { AD::instance()->ShowBanner("8_337"); }, {R"(com.zorv.plarionAD.loadBannerAd("8_337"))"}},
      {"load video", [] { AD::instance()->LoadVideo("8_269"); }, {R"(com.zorv.plarionAD.loadVideoAd("8_269"))"}},
      {"load interstitial",
       [] { AD::instance()->LoadInterstitialAd("8_304"); },
       {R"(com.zorv.plarionAD.loadInterstitialAd("8_304"))"}},
      {"api level", [] { AD::instance()->AndroidVersion(); }, {"android.os.Build$VERSION.SDK_INT"}},
      {"mini-games", [] { PlarionManage::Instance()->OpenQelGame(); }, {"activity.openQelGame()"}},
      {"mini-games closed", [] { PlarionManage::Instance()->CloseQelGame(); }, {"activity.closeQelGame()"}},
      {"pulse", [] { game::SDK::Misc::Vibrator(0.01f); }, {"com.zorv.Misc.MiscHelp.Vibrator(10L)"}},
      {"pattern",
       [] {
         // Seconds become whole milliseconds, so 0.1, 0.25 and 0.5 arrive as 100, 250 and 500; the
         // second argument passes unchanged.
         game::SDK::Misc::ContinueVibrator({0.1f, 0.25f, 0.5f}, 1);
       },
       {"com.zorv.Misc.MiscHelp.ContinueVibrator([100,250,500], 1)"}},
      {"stop", [] { game::SDK::Misc::CancelVibrator(); }, {"com.zorv.Misc.MiscHelp.CancelVibrator()"}},
      {"event",
       [] { Analytics::GameRoleEvent(500, 1003, "money"); },
       {"new android.os.Bundle", R"(android.os.Bundle#1.putInt("game_diamond", 500))",
        R"(android.os.Bundle#1.putInt("buy_role", 1003))", R"(android.os.Bundle#1.putString("buy_type", "money"))",
        R"(com.zorv.firebase.FirebaseHelp.logEvent("game_role", android.os.Bundle#1))", "release android.os.Bundle#1"}},
      {"event without parameters",
       [] { Analytics::AdIntGameoverEvent(); },
       {"new android.os.Bundle", R"(com.zorv.firebase.FirebaseHelp.logEvent("ad_int_gameover", android.os.Bundle#1))",
        "release android.os.Bundle#1"}},
      {"float parameter",
       [] {
         // The parameter set ends with the lambda and no event is sent with it, so its bundle must
         // be released all the same; a missing release would leave the host object held.
         game::FirebaseHelp::EventParameter p;
         p.SetFloat("ratio", 0.5f);
       },
       {"new android.os.Bundle", R"(android.os.Bundle#1.putFloat("ratio", 0.5f))", "release android.os.Bundle#1"}},
  };
  for (const Case& c : cases) {
    // Clearing drops the calls of the row before, and the reset below keeps the pulse row from
    // affecting the pattern row that follows it.
    host.Clear();
    game::SDK::Misc::ResetForTests();
    c.call();
    EXPECT_EQ(host.Calls(), c.expected) << c.what;
  }
}

TEST_F(HostProtocol, EveryFiredEventReachesBothServicesWithItsParameters) {
  StartServices();
  // Drops the open event sent during start-up, which would otherwise stand first in both lists.
  host.Clear();
  Analytics::GameStartOverEvent(120, 30, 2, 5);
  // Flags travel as numbers: true becomes if_range 1 and false becomes if_speed 0. The box event
  // turns its number into a text, 2 into "game2".
  Analytics::GamePlayEvent(3, true, false);
  Analytics::GamelevelBox(2);
  Frame();
  Calls expected = {R"(game_start_over{"play_time", 120, "play_diamond", 30, "play_rank", 2, "play_killed", 5})",
                    R"(game_play{"play_num", 3, "if_range", 1, "if_speed", 0})",
                    R"(game_level_box{"playe_day_num", "game2"})"};
  EXPECT_EQ(host.firebaseEvents, expected);
  // The second service receives the same events in the same order, but its record writes
  // name=value pairs where the first writes a flat list of names and values.
  EXPECT_EQ(host.appEvents,
            (Calls{"game_start_over{play_time=120, play_diamond=30, play_rank=2, play_killed=5}",
                   "game_play{play_num=3, if_range=1, if_speed=0}", R"(game_level_box{playe_day_num="game2"})"}));
}

// Pending results per placement, filled by the callbacks.
struct Results {
  // Keeps a list per placement instead of a single flag, so a callback that runs twice shows up as
  // two entries. The functions handed out hold a pointer to this object, so it must outlive any
  // show that is still pending.
  std::map<std::string, std::vector<bool>> got;
  std::function<void(bool)> For(const std::string& id) {
    return [this, id](bool ok) { got[id].push_back(ok); };
  }
};

TEST_F(HostProtocol, AnswersGiveTheirResultsAndMalformedOnesAreDroppedWithALogLine) {
  // An answer reads placement##event##extra text, and the rows show event 1 as Error, 2 as
  // Clicked, 4 as Close and 5 as VideoReward. A reward gives true and uses up the callback, so the
  // Close after it adds no second result; a Close without a reward gives false. Rows with an empty
  // `results` expect the waiting callback to be left alone.
  struct Case {
    const char* what;
    Calls shows;    // video placements shown first, each with a recording callback
    Calls answers;  // OnMessage texts, in order
    std::map<std::string, std::vector<bool>> results;
    Calls hostCalls;     // what the answers made the manager ask of the host
    std::string logged;  // a log text that must appear
    bool stillShowing;
  } cases[] = {
      {"paid out, then closed",
       {"8_301"},
       {"8_301##5", "8_301##4"},
       {{"8_301", {true}}},
       {R"(com.zorv.plarionAD.loadVideoAd("8_301"))"},
       "tapId : 8_301  ev: VideoReward  other:\n8_301##5",
       false},
      {"closed early",
       {"8_270"},
       {"8_270##4"},
       {{"8_270", {false}}},
       {R"(com.zorv.plarionAD.loadVideoAd("8_270"))"},
       "ev: Close",
       false},
      {"interstitial closed with extra text",
       {"8_267"},
       {"8_267##4##shown 5 s"},
       {{"8_267", {false}}},
       {},
       "tapId : 8_267  ev: Close  other:shown 5 s",
       false},
      {"failed to show", {"8_268"}, {"8_268##1##not ready"}, {{"8_268", {false}}}, {}, "ev: Error", false},
      {"a load that found no ad",
       {"8_268"},
       {"8_266##1##no fill"},
       {},
       {},
       "tapId : 8_266  ev: Error  other:no fill",
       true},
      {"second request replaces the first",
       {"8_268", "8_268"},
       {"8_268##5"},
       {{"8_268", {true}}},
       {},
       "ev: VideoReward",
       true},
      {"clicked changes nothing", {"8_303"}, {"8_303##2"}, {}, {}, "ev: Clicked", true},
      {"event without a name", {"8_303"}, {"8_303##17"}, {}, {}, "ev: 17  other:", true},
      {"no separator", {"8_303"}, {"8_303"}, {}, {}, "tapId :   ev: Error  other:\n8_303", true},
      {"empty text", {"8_303"}, {""}, {}, {}, "tapId :   ev: Error", true},
      {"event not a number", {"8_303"}, {"8_303##five"}, {}, {}, "is not a number", true},
      {"missing event", {"8_303"}, {"8_303##"}, {}, {}, "is not a number", true},
      {"event out of range", {"8_303"}, {"8_303##99999999999"}, {}, {}, "is not a number", true},
      {"long event cut in the log line",
       {"8_303"},
       {"8_303##" + std::string(40, 'y')},
       {},
       {},
       "event \"" + std::string(32, 'y') + "\" is not a number",
       true},
      {"unknown placement", {"8_303"}, {"9_999##5"}, {}, {}, "unknown placement", true},
      {"huge text", {"8_303"}, {"8_303##5##" + std::string(10000, 'x')}, {}, {}, "longer than", true},
  };
  StartServices();
  for (const Case& c : cases) {
    Results results;
    // The shows come before the host is cleared and the log is opened, so `hostCalls` and `logged`
    // cover the effect of the answers alone. Showing the same id twice registers two callbacks, of
    // which the later one is expected to run.
    for (const std::string& id : c.shows) manager->ShowVideoAd(id, results.For(id));
    host.Clear();
    engine::LogCapture log;
    for (const std::string& text : c.answers) Answer("OnMessage", text);
    EXPECT_EQ(results.got, c.results) << c.what;
    EXPECT_EQ(host.Calls(), c.hostCalls) << c.what;
    bool found = false;
    for (const auto& line : log.lines()) found = found || line.text.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": no log line with " << c.logged;
    // An answer's trace line is an error only for a show that failed on screen; a failure of anything
    // else (a load that found no ad) is a warning.
    for (const auto& line : log.lines()) {
      if (!line.text.starts_with("tapId : ")) continue;
      const bool failed = line.text.find("ev: Error ") != std::string::npos;
      // The id starts after the 8 characters of "tapId : " and ends at "  ev:". With "tapId :
      // 8_266  ev: Error" that is found at 13, and 13 - 8 = 5 characters give 8_266. A line
      // without a placement gives an empty id, which counts as not shown.
      const std::string tapId = line.text.substr(8, line.text.find("  ev:") - 8);
      const bool shown = std::find(c.shows.begin(), c.shows.end(), tapId) != c.shows.end();
      const engine::LogLevel expected = !failed ? engine::LogLevel::Info
                                        : shown ? engine::LogLevel::Error
                                                : engine::LogLevel::Warning;
      EXPECT_EQ(line.level, expected) << c.what << ": " << line.text;
    }
    EXPECT_EQ(manager->IsShowing, c.stillShowing) << c.what;
    // Leave nothing pending for the next case.
    for (const std::string& id : c.shows) Answer("OnMessage", id + "##1");
    // Some rows end with the manager still showing; the flag is put back by hand so the next row
    // starts from the same state.
    manager->IsShowing = false;
  }
}

TEST_F(HostProtocol, BackgroundAndMiniGameAnswersReportTheirEvents) {
  // The install time is recorded before the clock is moved on, since life_day is the difference
  // between the two.
  game::PlayerData::Instance().SetInstallTime();
  clock->Set({2026, 3, 16, 21, 30, 0, 0});  // two days after installing
  game::PlayerData::Instance().SetGoldNum(250, false);
  // Built after the gold is set, because the expected text takes the coin count from the player's
  // record at this moment.
  const std::string exit = R"(game_exit{"life_day", 2, "stay_time", 3, "player_coins", )" +
                           std::to_string(game::PlayerData::Instance().GetGoldNum()) + "}";
  StartServices();
  // An empty `events` list means the answer must send nothing. That holds for "false", for a text
  // that is no truth value, for a play time that is no number or is negative, and for a wrong
  // number of parts or an unknown kind. "TRUE" and "True" count alike.
  struct Case {
    const char* method;
    std::string text;
    Calls events;  // reached the host's analytics
  } cases[] = {
      {"OnApplicationBackstage", "TRUE", {exit}},
      {"OnApplicationBackstage", "false", {}},
      {"OnApplicationBackstage", "True", {exit}},
      {"OnApplicationBackstage", "maybe", {}},
      {"OnQelGameBackCall", "Click##icon##Puzzle", {R"(game_h5_clickgame{"game_name", "Puzzle", "life_day", 2})"}},
      {"OnQelGameBackCall",
       "PlayTime##g7##42",
       {R"(game_h5_gameover{"game_Id", "g7", "play_time", 42, "life_day", 2})"}},
      {"OnQelGameBackCall", "PlayTime##g7##forty", {}},
      {"OnQelGameBackCall", "PlayTime##g7##-6", {}},  // found by the answer fuzzer
      {"OnQelGameBackCall", "Click##icon", {}},
      {"OnQelGameBackCall", "Banner##x##y", {}},
  };
  for (const Case& c : cases) {
    // 104 frames and the answer's own make 105, which at 30 a second is 3.5 s; the event reports
    // whole seconds, 3. The half second to spare keeps small rounding in the summed frame times
    // from changing the result.
    for (int i = 0; i < 104; ++i) Frame();  // 3.5 s in front of the player, counting the answer's frame
    host.Clear();
    Answer(c.method, c.text);
    EXPECT_EQ(host.firebaseEvents, c.events) << c.method << " " << c.text;
    Answer("OnApplicationBackstage", "false");  // back in front: the stay starts again
  }
}

TEST_F(HostProtocol, AnAnswerToAMethodTheManagerDoesNotHaveIsLeftForOthersAndLogged) {
  StartServices();
  Results results;
  manager->ShowVideoAd("8_301", results.For("8_301"));
  engine::LogCapture log;
  // The text would be a valid reward for the video that is showing; the method name alone is
  // wrong, so any result here would mean the name was ignored.
  Answer("OnReward", "8_301##5");
  EXPECT_TRUE(log.Contains("no method OnReward on PlarionManage: host answer dropped"));
  EXPECT_TRUE(results.got.empty());
  EXPECT_TRUE(manager->IsShowing);
}

TEST_F(HostProtocol, AMissingHostClassIsReportedOnceAndItsCallsAreSkipped) {
  // Set before the services start, because start-up already calls the ad class and the first
  // failed lookup happens there.
  host.missingClasses = {"com.zorv.plarionAD", "com.zorv.Misc.MiscHelp"};
  engine::LogCapture log;
  StartServices();
  AD::instance()->LoadVideo("8_269");
  // Three pulses, each followed by a frame, against a single expected log line: the absence is
  // reported once for the class, not once per call.
  for (int i = 0; i < 3; ++i) {
    game::SDK::Misc::Vibrator(0.01f);
    Frame();
  }
  EXPECT_EQ(log.Count("com.zorv.plarionAD don`t find!"), 1u);
  EXPECT_EQ(log.Count("com.zorv.Misc.MiscHlpe don`t find!"), 1u);
  for (const std::string& call : host.Calls()) {
    EXPECT_FALSE(call.starts_with("com.zorv.plarionAD") || call.starts_with("com.zorv.Misc")) << call;
  }
  EXPECT_FALSE(host.firebaseEvents.empty()) << "the other services carry on";
}

}  // namespace
