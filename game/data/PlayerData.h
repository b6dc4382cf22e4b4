#pragma once
// The player's progress between app starts: every value lives in the preferences store and is read and written at once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/math/Vector.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/app/EventListenerDelegate.h"
#include "game/app/Singleton.h"
#include "game/data/PlayerNotices.h"
#include "game/data/SimpleEvent.h"

namespace game {

class LevelConfig;
class SkinConfig;

class PlayerData : public Singleton<PlayerData> {
 public:
  // Preference keys, exactly as stored; four of them end with a space that belongs to the key.
  static constexpr std::string_view key_wheelnum = "key_wheelNum";
  static constexpr std::string_view key_wheelTime = "key_wheelTime";
  static constexpr std::string_view key_speedTimes = "key_speedTimes";
  static constexpr std::string_view key_magneticTimes = "key_magneticTimes";
  static constexpr std::string_view key_addPeopleTimes = "key_addPeopleTimes";
  static constexpr std::string_view key_loading_ad = "key_loading_ad";
  static constexpr std::string_view key_playergoldnum = "key_playergoldnum";
  static constexpr std::string_view key_playerlevel = "key_playerlevel";
  static constexpr std::string_view key_playerexp = "key_playerexp";
  static constexpr std::string_view key_playerbestnum = "key_playerbestnum";
  static constexpr std::string_view key_playername = "key_playername";
  static constexpr std::string_view key_maxkillnum = "key_maxkillnum";
  static constexpr std::string_view key_ad_times = "key_ad_times ";
  static constexpr std::string_view key_play_game_times = "key_play_game_times ";
  static constexpr std::string_view key_get_gold_times = "key_get_gold_times ";
  static constexpr std::string_view key_gold_click_times = "key_gold_click_times ";
  static constexpr std::string_view key_install_time = "key_install_time";
  static constexpr std::string_view key_lastlogintime = "key_lastlogintime";
  static constexpr std::string_view key_continuelogin = "key_continuelogin";
  static constexpr std::string_view key_check_times = "key_check_times";
  static constexpr std::string_view key_is_check = "key_is_check";
  static constexpr std::string_view key_curSkinColloectNum = "key_curSkinColloectNum";
  static constexpr std::string_view key_allskinbuy = "key_allskinbuy";
  static constexpr std::string_view key_curchooseskin = "key_curchooseskin";
  static constexpr std::string_view yesterdayAplicationTime = "yesterday_aplication_time";
  // Boosts paid for and not yet used in a match: they survive a quit.
  static constexpr std::string_view key_speedInUse = "key_speedInUse";
  static constexpr std::string_view key_magneticInUse = "key_magneticInUse";
  static constexpr std::string_view key_addPeopleInUse = "key_addPeopleInUse";

  // The longest name the name field takes (its characterLimit), in characters.
  static constexpr size_t kNameLength = 12;

  static constexpr int DEFULTSKINID = 1;      // the default skin's resource id
  static constexpr int kAddPeopleCount = 10;  // members one add-people boost gives

  // Raised after BuySkin adds a skin.
  static inline SimpleEvent eventUpdateSkinNum;
  // New skins and level-ups for the home panel to announce (MsgType::UpdateNewTips says one came).
  static inline PlayerNotices notices;

  // Boosts in use for the coming match, shared by the item bar, the buff manager and the roster.
  // Kept in the store as well (see UseBoost), and read back by RestoreBoostsInUse.
  bool speedBuffUseFlag = false;
  bool magneticBuffUseFlag = false;
  int adAddMember = 0;  // extra members the add-people buff grants the coming match

  // One change of the record that the player sees as one event (a purchase, a reward): its writes
  // commit together or not at all, and the news of it (GoldChange, a level-up, a new skin) goes
  // out only once it is stored. Changes nest; the outermost one decides.
  class Change {
   public:
    Change();
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    [[nodiscard]] bool Commit();

   private:
    void Close(bool stored);
    engine::PrefsTransaction transaction_;
    bool open_ = true;
  };

  struct Reward {
    int gold = 0;
    int exp = 0;
    int speed = 0;      // speed boosts into stock
    int magnetic = 0;   // magnet boosts into stock
    int addPeople = 0;  // extra-people boosts into stock
    int videos = 0;     // rewarded videos this pays for, added to the ad count
  };
  enum class Boost { Speed, Magnetic, AddPeople };
  enum class Purchase { Done, AlreadyOwned, ShortOfGold, NotSaved };

  // Pays a reward as one change; false, with nothing paid, when it could not be stored.
  bool Grant(const Reward& reward, bool effect = false);
  // Takes the price and adds the skin, worn from now on, as one change. An owned skin is not
  // charged again.
  Purchase BuySkinWithGold(int id, int price);
  // Today's check-in with its gold, as one change; false when it could not be stored or was made today.
  bool CheckIn(int gold, engine::Vector3 from);
  // Puts a boost to use for the coming match, paid with `price` gold, or from stock when `price`
  // is nothing. The boost stays paid for across a quit until a match uses it.
  Purchase UseBoost(Boost boost, std::optional<int> price);
  // The boosts a match has now used: in use no more.
  void EndBuffsInUse();
  void EndAddPeopleInUse();
  // Reads back the boosts in use from the store (on start).
  void RestoreBoostsInUse();
  // Clamps every stored number to its meaningful range and makes the stored name valid, each
  // repair logged (on start, before anything reads the record).
  void RepairStoredValues();
  // The skin that collected pieces count towards, or -1; set by AllSkinState.
  int CurrentColloectResID() const { return currentColloectResID; }

  int GetWheelNum() const;
  int AddWheelNum();
  int GetSpeedTimes() const;
  int AddSpeedTimes(int add);
  int GetMagneticTimes() const;
  int AddMagneticTimes(int add);
  int GetAddPeopleTimes() const;
  int AddAddPeopleTimes(int add);
  int GetLoadingAdStatus() const;
  void SetLoadingAdStatus(int status);
  int GetAdTimes() const;
  void SetAdTimes(int times);
  int GetPlayGameTimes() const;
  void SetPlayGameTimes(int times);
  int GetGetGoldTimes() const;
  void SetGetGoldTimes(int times);
  int GetGoldClickTimes() const;
  void SetGoldClickTimes(int times);
  int GetCheckTimes() const;
  int AddCheckTimes();
  bool IsCheck() const;
  void SetCheck(int times);
  int GetContinueLogin() const;
  void SetContinueLogin(int t);
  int GetPlayerLevel() const;
  void SetPlayerLevel(int level);
  int GetPlayerExp() const;
  void SavePlayerExp(int val);
  int GetSkinIdx() const;
  void SetSkinIdx(int idx);
  int GetSkinColloectNum() const;
  // Never below 0.
  void AddSkinColloectNum(int add);
  int GetBestPeopleNum() const;
  int GetBestKillNum() const;
  // Each keeps the new value only when it beats the record.
  void SetPeopleNumber(int num);
  void SetKillNum(int num);
  std::string GetPlayerName() const;
  // A name that is empty or only spaces is refused (false); any other is stored as valid UTF-8 of
  // at most kNameLength characters (bytes that are not UTF-8 dropped, the rest cut).
  bool SetPlayerName(const std::string& name);
  // The name as the record keeps it: valid UTF-8, at most kNameLength characters; empty when
  // nothing of it is left or it is only spaces.
  static std::string ValidName(std::string_view name);

  int GetGoldNum() const;
  // Adds `num` (negative to spend). A total below 0 changes nothing and gives false; otherwise the
  // total is stored (capped at the int range) and GoldChange is sent with [effect].
  bool SetGoldNum(int num, bool effect);
  // The same; GoldChange carries [true, pos], the world position the coins fly from.
  bool SetGoldNum(int num, engine::Vector3 pos);

  // Adds experience; at most one level-up per call, the surplus kept for later calls. No level-up
  // past the last level the level table has a row for.
  void SetPlayerExp(int exp);

  // Whole seconds of local time since 0001-01-01 of the last timed wheel reward; a fresh or
  // unreadable record is set to now.
  int64_t GetWheelTime();
  int64_t RecordWheelTime();

  // Local date and time of the latest start, as stored ("yyyy-MM-dd HH:mm:ss"); now when none is stored.
  std::string GetLastLoginTime() const;
  // Grows the login streak when today is the calendar day after the last login, then records now.
  void SetLoginTime();
  // Records now as the install time unless a readable one is stored.
  void SetInstallTime();
  // Calendar days since the install day; 0 on that day or when no install time is readable.
  int GetInstallDay() const;
  // The stored date at `key` when it reads as one; otherwise nothing, and an error naming the key
  // and the text (an empty text is simply absent).
  static std::optional<engine::LocalDateTime> ReadStoredDate(std::string_view key, const std::string& text);

  float GetYesterdayAplicationTime() const;
  // Overwrites with `time` when `overlay`, else adds it; returns the stored value.
  float AddYesterdayAplicationTime(float time, bool overlay);

  std::string GetBuySkinHas() const;
  void SetBuySkinHasList(const std::vector<int>& list);
  // Adds an owned skin and raises eventUpdateSkinNum; an owned one is refused with "重复的添加".
  void BuySkin(int id);
  std::vector<int> GetAllSkinHas() { return AllSkinState(); }
  // Applies every unlock whose condition is met, stores the owned list and announces the unlocks.
  std::vector<int> AllSkinState();
  void OpenSkinTips(int skinid);

  static std::string ListToString(const std::vector<int>& list);
  // Keeps the pieces that read as ints, in order; others (empty ones included) are skipped.
  static std::vector<int> StringToListInt(const std::string& text);

 private:
  bool ChangeGold(int num, const MsgArgs& payload);
  // Runs `notice` now, or once the open change is stored (never, if it is not).
  void Announce(std::function<void()> notice);
  int Add(std::string_view key, int add);
  static const LevelConfig& Levels();
  static const SkinConfig& Skins();

  int currentColloectResID = -1;
  int openChanges_ = 0;
  std::vector<std::function<void()>> notices_;
};

}  // namespace game
