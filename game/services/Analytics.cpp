/*
 * Turns each gameplay event into a name with int or string parameters and delivers it along two
 * routes. The event methods all go through Report, which builds both forms of the parameters in
 * one pass. The host form is logged on the spot, while the other joins a static queue that
 * LateUpdate drains. Awake starts both services, and Start then sends the opening event by the
 * same path.
 */
#include "game/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/host/AppEvents.h"
#include "game/services/FirebaseHelp.h"

namespace game {

namespace {

// Param holds only an int or a string, so flags travel as 0 or 1.
int Flag(bool value) { return value ? 1 : 0; }

// Runs as the callback of Init, and being called does not by itself prove success, hence the
// second look at IsInitialized.
void OnSdkReady() {
  if (engine::AppEvents::IsInitialized()) {
    engine::AppEvents::ActivateApp();
    engine::AppEvents::SetAutoLogAppEventsEnabled(true);
    engine::Log::Info("sucesses to Initialize the Facebook SDK");
  } else {
    engine::Log::Error("Failed to Initialize the Facebook SDK");
  }
}

}  // namespace

// Each test needs only its upper bound because the earlier ones have ruled out smaller hours: 11
// gives "mor", 12 gives "mid", 19 falls through to "nig".
std::string Analytics::TimePeriod(int hour) {
  if (hour <= 6) return "ear";
  if (hour <= 11) return "mor";
  if (hour <= 13) return "mid";
  if (hour <= 18) return "aft";
  return "nig";
}

void Analytics::Awake() {
  FirebaseHelp::Analytics::Init();
  // When the SDK is already up, Init is skipped and OnSdkReady is not passed on, so the activation
  // has to happen here.
  if (engine::AppEvents::IsInitialized()) {
    engine::AppEvents::ActivateApp();
  } else {
    engine::AppEvents::Init(OnSdkReady, [](bool shown) {
      engine::Log::Info(std::string(" Facebook is game shown: ") + (shown ? "True" : "False") + "!");
    });
  }
}

void Analytics::Start() {
  // The hour is read once so that both parameters agree: 13 is sent with "mid", even if the clock
  // passes to 14 meanwhile.
  int hour = engine::Clock::Wall().Now().hour;
  GameOpenEvent(hour, TimePeriod(hour));
}

void Analytics::LateUpdate() {
  // Until the SDK is up the events stay queued in their order, and the first update after that
  // sends them all.
  if (!engine::AppEvents::IsInitialized()) return;
  while (!msgs.empty()) {
    // The event is moved out before the pop, since popping destroys the queue's element. The local
    // copy then keeps the name and the parameters alive for the pointer passed below.
    FbEvent event = std::move(msgs.front());
    msgs.pop_front();
    engine::AppEvents::LogAppEvent(event.name, std::nullopt, event.params ? &*event.params : nullptr);
    // Every event is also a line in analytics.jsonl; the log only traces it.
    engine::Log::Debug("FB.LogAppEvent : " + event.name);
  }
}

// Only queues, and the queue is static, so this works before an Analytics component exists.
void Analytics::FBAppEvent(const std::string& name, std::optional<FbParams> fbParams) {
  msgs.push_back({name, std::move(fbParams)});
}

void Analytics::Report(const std::string& name, std::initializer_list<Param> params) {
  FirebaseHelp::EventParameter bundle;
  FbParams fbParams;
  for (const Param& p : params) {
    // get_if gives null for a string. The variant has just these two alternatives, so std::get in
    // the other branch cannot throw; a third type would need its own branch here.
    if (const int* number = std::get_if<int>(&p.value)) {
      bundle.SetInt(p.key, *number);
      fbParams.push_back({p.key, static_cast<int32_t>(*number)});
    } else {
      bundle.SetString(p.key, std::get<std::string>(p.value));
      fbParams.push_back({p.key, std::get<std::string>(p.value)});
    }
  }
  // The bundle is released when this method returns, so the host is served here, while the queue
  // takes over fbParams by move.
  FirebaseHelp::Analytics::LogEvent(name, bundle);
  // An empty list becomes nullopt rather than an empty vector, which makes LateUpdate pass a null
  // pointer for the parameters.
  FBAppEvent(name, params.size() ? std::optional<FbParams>(std::move(fbParams)) : std::nullopt);
}

void Analytics::GameOpenEvent(int open_time, const std::string& time_period) {
  Report("game_open", {{"open_time", open_time}, {"time_period", time_period}});
}
void Analytics::GamePlayEvent(int play_num, bool range, bool speed) {
  Report("game_play", {{"play_num", play_num}, {"if_range", Flag(range)}, {"if_speed", Flag(speed)}});
}
void Analytics::GameStartOverBekilled(int play_num, int play_time) {
  Report("game_start_over_bekilled", {{"play_num", play_num}, {"play_time", play_time}});
}
// Takes play_time before play_num, the reverse of GameStartOverBekilled. Both are ints, so swapped
// arguments would compile unnoticed.
void Analytics::GameStartOverBekilledRes(int play_time, int play_num) {
  Report("game_start_over_bekilled_res", {{"play_time", play_time}, {"play_num", play_num}});
}
void Analytics::AdIntGameoverEvent() { Report("ad_int_gameover", {}); }
void Analytics::GameStartOverRes10(int play_time, int play_level) {
  Report("game_start_over_res10", {{"play_time", play_time}, {"play_level", play_level}});
}
void Analytics::GameStartOverEvent(int play_time, int play_diamond, int play_rank, int play_killed) {
  Report("game_start_over", {{"play_time", play_time},
                             {"play_diamond", play_diamond},
                             {"play_rank", play_rank},
                             {"play_killed", play_killed}});
}
// Same four values in the same order as GameStartOverEvent; only the event name tells the two
// apart.
void Analytics::GameStartOverResEvent(int play_time, int play_diamond, int play_rank, int play_killed) {
  Report("game_start_over_res", {{"play_time", play_time},
                                 {"play_diamond", play_diamond},
                                 {"play_rank", play_rank},
                                 {"play_killed", play_killed}});
}
void Analytics::AdIntFinishedEvent() { Report("ad_int_finished", {}); }
void Analytics::GameStartOverSpan() { Report("game_start_over_span", {}); }
void Analytics::GameStartOverSpanClick(int play_score, int play_diamond, int play_level, int play_num) {
  Report(
      "game_start_over_span_click",
      {{"play_score", play_score}, {"play_diamond", play_diamond}, {"play_level", play_level}, {"play_num", play_num}});
}
// The parameter key is the same as the event name, so a value of 30 arrives as game_wheel_span =
// 30.
void Analytics::GameWheelSpan(int play_acc_diamond) {
  Report("game_wheel_span", {{"game_wheel_span", play_acc_diamond}});
}
void Analytics::GameStartOverSpanGot(int span_coin) { Report("game_start_over_span_got", {{"span_coin", span_coin}}); }
void Analytics::GameBuyRange(bool if_play, bool if_buy_suc, int player_coins) {
  Report("game_buy_range",
         {{"if_play", Flag(if_play)}, {"if_buy_suc", Flag(if_buy_suc)}, {"player_coins", player_coins}});
}
void Analytics::GameBuySpeed(bool if_play, bool if_buy_suc, int player_coins) {
  Report("game_buy_speed",
         {{"if_play", Flag(if_play)}, {"if_buy_suc", Flag(if_buy_suc)}, {"player_coins", player_coins}});
}
// The count is sent as text, so 2 watched ads arrive as "game2" and take the string branch of
// Report.
void Analytics::GamelevelBox(int adsWatched) {
  Report("game_level_box", {{"playe_day_num", "game" + std::to_string(adsWatched)}});
}
// The caller supplies the event name, which is sent unchanged, so several events can share this
// set of parameters.
void Analytics::ItemUseEvent(const std::string& eventName, int range_num, int player_coins, bool if_play) {
  Report(eventName, {{"range_num", range_num}, {"player_coins", player_coins}, {"if_play", Flag(if_play)}});
}
void Analytics::GameViewSkin(int player_coins, bool if_play) {
  Report("game_view_skin", {{"player_coins", player_coins}, {"if_play", Flag(if_play)}});
}
// The purchase result comes before if_play here, but after it in GameBuyRange and GameBuySpeed.
// Swapping the two bools would compile and report the wrong flags.
void Analytics::GameBuySkin(bool if_buy_suc, bool if_play, int player_coins) {
  Report("game_buy_skin",
         {{"if_buy_suc", Flag(if_buy_suc)}, {"if_play", Flag(if_play)}, {"player_coins", player_coins}});
}
void Analytics::GameRoleEvent(int game_diamond, int buy_role, const std::string& buy_type) {
  Report("game_role", {{"game_diamond", game_diamond}, {"buy_role", buy_role}, {"buy_type", buy_type}});
}
// The event name comes from the caller here too, and gotCoinSuccess is sent under the key
// if_got_coin.
void Analytics::UserSignEvent(const std::string& eventName, int life_day, int player_coins, bool gotCoinSuccess) {
  Report(eventName, {{"life_day", life_day}, {"player_coins", player_coins}, {"if_got_coin", Flag(gotCoinSuccess)}});
}
void Analytics::GameToolsSend(bool ifSta) { Report("game_tools_send", {{"if_sta", Flag(ifSta)}}); }
void Analytics::GameCoinVid(int life_day, int player_coins, bool PlayVid, int vid_clicks) {
  Report("game_coin_vid", {{"life_day", life_day},
                           {"player_coins", player_coins},
                           {"if_play_vid", Flag(PlayVid)},
                           {"vid_clicks", vid_clicks}});
}
void Analytics::GameCoinExit(int life_day, int player_coins, int player_coins_gap) {
  Report("game_coin_exit",
         {{"life_day", life_day}, {"player_coins", player_coins}, {"player_coins_gap", player_coins_gap}});
}
void Analytics::GameExitEvent(int life_day, int stay_time, int player_coins) {
  Report("game_exit", {{"life_day", life_day}, {"stay_time", stay_time}, {"player_coins", player_coins}});
}
void Analytics::ProOnceLifeEvent(int once_time) { Report("pro_once_life", {{"once_time", once_time}}); }
void Analytics::ProDailyLifeEvent(int daily_time) { Report("pro_daily_life", {{"daily_time", daily_time}}); }
void Analytics::GameH5Click(int life_day, int play_num) {
  Report("game_h5_click", {{"life_day", life_day}, {"play_num", play_num}});
}
// life_day comes last here and in GameH5GameOver, but first in GameH5Click.
void Analytics::GameH5ClickGame(const std::string& game_name, int life_day) {
  Report("game_h5_clickgame", {{"game_name", game_name}, {"life_day", life_day}});
}
void Analytics::GameH5GameOver(const std::string& game_Id, int play_time, int life_day) {
  Report("game_h5_gameover", {{"game_Id", game_Id}, {"play_time", play_time}, {"life_day", life_day}});
}

}  // namespace game
