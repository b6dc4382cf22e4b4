#pragma once
// Reports the player's notable actions, each to the host's analytics at once and to the app-events
// SDK through a queue emptied once that SDK is up: one operation per event.

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/host/AnalyticsLog.h"

namespace game {

class Analytics : public engine::Component {
  THRONG_COMPONENT(Analytics)
 public:
  using FbParams = std::vector<engine::AnalyticsParam>;
  struct FbEvent {
    std::string name;
    std::optional<FbParams> params;  // none for events without parameters
  };

  // "ear" 0-6, "mor" 7-11, "mid" 12-13, "aft" 14-18, "nig" 19-23.
  static std::string TimePeriod(int hour);

  static void FBAppEvent(const std::string& name, std::optional<FbParams> fbParams);
  static const std::deque<FbEvent>& PendingAppEvents() { return msgs; }
  static void ResetForTests() { msgs.clear(); }

  static void GameOpenEvent(int open_time, const std::string& time_period);
  static void GamePlayEvent(int play_num, bool range, bool speed);
  static void GameStartOverBekilled(int play_num, int play_time);
  static void GameStartOverBekilledRes(int play_time, int play_num);
  static void AdIntGameoverEvent();
  static void GameStartOverRes10(int play_time, int play_level);
  static void GameStartOverEvent(int play_time, int play_diamond, int play_rank, int play_killed);
  static void GameStartOverResEvent(int play_time, int play_diamond, int play_rank, int play_killed);
  static void AdIntFinishedEvent();
  static void GameStartOverSpan();
  static void GameStartOverSpanClick(int play_score, int play_diamond, int play_level, int play_num);
  static void GameWheelSpan(int play_acc_diamond);
  static void GameStartOverSpanGot(int span_coin);
  static void GameBuyRange(bool if_play, bool if_buy_suc, int player_coins);
  static void GameBuySpeed(bool if_play, bool if_buy_suc, int player_coins);
  // `adsWatched`: add-people ads already watched today.
  static void GamelevelBox(int adsWatched);
  static void ItemUseEvent(const std::string& eventName, int range_num, int player_coins, bool if_play);
  static void GameViewSkin(int player_coins, bool if_play);
  static void GameBuySkin(bool if_buy_suc, bool if_play, int player_coins);
  static void GameRoleEvent(int game_diamond, int buy_role, const std::string& buy_type);
  static void UserSignEvent(const std::string& eventName, int life_day, int player_coins, bool gotCoinSuccess);
  static void GameToolsSend(bool ifSta);
  static void GameCoinVid(int life_day, int player_coins, bool PlayVid, int vid_clicks);
  static void GameCoinExit(int life_day, int player_coins, int player_coins_gap);
  static void GameExitEvent(int life_day, int stay_time, int player_coins);
  static void ProOnceLifeEvent(int once_time);
  static void ProDailyLifeEvent(int daily_time);
  static void GameH5Click(int life_day, int play_num);
  static void GameH5ClickGame(const std::string& game_name, int life_day);
  static void GameH5GameOver(const std::string& game_Id, int play_time, int life_day);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  struct Param {
    std::string key;
    std::variant<int, std::string> value;
  };
  // To the host at once, to the app-events queue after; an empty list still sends a bundle.
  static void Report(const std::string& name, std::initializer_list<Param> params);

  static inline std::deque<FbEvent> msgs;
};

}  // namespace game
