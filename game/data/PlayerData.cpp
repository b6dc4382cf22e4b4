/*
 * Reads and writes the player's progress straight through the preferences store and keeps in
 * memory little more than the boost flags, the pending notices and the current collect target.
 * Operations that touch several values open a Change: its writes commit as one transaction, and
 * news passed to Announce waits in notices_ until the outermost Change has closed. Level-ups and
 * skin unlocks are decided against the tables ConfigControl holds. Stored text and numbers may be
 * damaged, so RepairStoredValues has to run at start before other code relies on the ranges, and
 * RestoreBoostsInUse then refills the boost flags.
 */
#include "game/data/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Utf8.h"
#include "game/app/MsgCenter.h"
#include "game/data/ConfigControl.h"
#include "game/data/SkinUnlockType.h"

namespace game {

using engine::Prefs;

namespace {

constexpr std::string_view kCategory = "data";

// Callers add in 64 bits first, where the sum of two ints cannot overflow, and narrow here:
// 2147483647 + 1 gives 2147483647 instead of wrapping to a negative number.
int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

engine::LocalDateTime Now() { return engine::Clock::Wall().Now(); }

// A whole int, optionally signed and padded with spaces; nothing for anything else.
template <class Int>
std::optional<Int> ParseWhole(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars does not accept a leading plus, so it is taken off by hand. The check for a
  // following minus keeps "+-5" from being read as -5, and a lone "+" stays in place and fails
  // below.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  Int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to end at the last character refuses "12x", which from_chars alone would
  // accept as 12. A number too large for Int is refused through ec.
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

// A missing key counts as 0. The sum is capped at the int range but has no floor at 0, so a caller
// that takes from a stock checks it first, as UseBoost does.
int PlayerData::Add(std::string_view key, int add) {
  int sum = Saturate(int64_t{Prefs::GetInt(key, 0)} + add);
  Prefs::SetInt(key, sum);
  return sum;
}

// Falls back to an empty table when ConfigControl has no instance. The fallback is static because
// callers hold the result by reference; with no rows in it, SetPlayerExp still gathers experience
// but grants no level.
const LevelConfig& PlayerData::Levels() {
  if (ConfigControl* control = ConfigControl::instance()) return control->LevelConf();
  static const LevelConfig none;
  engine::Log::Error(kCategory, "the config tables are gone; the level table reads as empty");
  return none;
}

// Same fallback as Levels: with an empty skin table AllSkinState unlocks nothing and returns the
// skins already owned.
const SkinConfig& PlayerData::Skins() {
  if (ConfigControl* control = ConfigControl::instance()) return control->SkinConf();
  static const SkinConfig none;
  engine::Log::Error(kCategory, "the config tables are gone; the skin table reads as empty");
  return none;
}

int PlayerData::GetWheelNum() const { return Prefs::GetInt(key_wheelnum, 0); }
int PlayerData::AddWheelNum() { return Add(key_wheelnum, 1); }
int PlayerData::GetSpeedTimes() const { return Prefs::GetInt(key_speedTimes, 0); }
int PlayerData::AddSpeedTimes(int add) { return Add(key_speedTimes, add); }
int PlayerData::GetMagneticTimes() const { return Prefs::GetInt(key_magneticTimes, 0); }
int PlayerData::AddMagneticTimes(int add) { return Add(key_magneticTimes, add); }
int PlayerData::GetAddPeopleTimes() const { return Prefs::GetInt(key_addPeopleTimes, 0); }
int PlayerData::AddAddPeopleTimes(int add) { return Add(key_addPeopleTimes, add); }
// The default -1 keeps "no status stored yet" apart from a stored 0, which is why
// RepairStoredValues lets this key go down to -1.
int PlayerData::GetLoadingAdStatus() const { return Prefs::GetInt(key_loading_ad, -1); }
void PlayerData::SetLoadingAdStatus(int status) { Prefs::SetInt(key_loading_ad, status); }
int PlayerData::GetAdTimes() const { return Prefs::GetInt(key_ad_times, 0); }
// Plain setters like this one store what they are given without a range check; RepairStoredValues
// clamps these counters at start.
void PlayerData::SetAdTimes(int times) { Prefs::SetInt(key_ad_times, times); }
int PlayerData::GetPlayGameTimes() const { return Prefs::GetInt(key_play_game_times, 0); }
void PlayerData::SetPlayGameTimes(int times) { Prefs::SetInt(key_play_game_times, times); }
int PlayerData::GetGetGoldTimes() const { return Prefs::GetInt(key_get_gold_times, 0); }
void PlayerData::SetGetGoldTimes(int times) { Prefs::SetInt(key_get_gold_times, times); }
int PlayerData::GetGoldClickTimes() const { return Prefs::GetInt(key_gold_click_times, 0); }
void PlayerData::SetGoldClickTimes(int times) { Prefs::SetInt(key_gold_click_times, times); }
int PlayerData::GetCheckTimes() const { return Prefs::GetInt(key_check_times, 0); }
int PlayerData::AddCheckTimes() { return Add(key_check_times, 1); }
bool PlayerData::IsCheck() const { return Prefs::GetInt(key_is_check, 0) > 0; }
void PlayerData::SetCheck(int times) { Prefs::SetInt(key_is_check, times); }
// A player without a record is on the first day of a streak, so the default is 1, the same lower
// bound RepairStoredValues uses.
int PlayerData::GetContinueLogin() const { return Prefs::GetInt(key_continuelogin, 1); }
void PlayerData::SetContinueLogin(int t) { Prefs::SetInt(key_continuelogin, t); }
// Level rows are numbered from 1, so a new player starts at 1; a default of 0 would find no row in
// SetPlayerExp.
int PlayerData::GetPlayerLevel() const { return Prefs::GetInt(key_playerlevel, 1); }
void PlayerData::SetPlayerLevel(int level) { Prefs::SetInt(key_playerlevel, level); }
int PlayerData::GetPlayerExp() const { return Prefs::GetInt(key_playerexp, 0); }
void PlayerData::SavePlayerExp(int val) { Prefs::SetInt(key_playerexp, val); }
int PlayerData::GetSkinIdx() const { return Prefs::GetInt(key_curchooseskin, DEFULTSKINID); }
void PlayerData::SetSkinIdx(int idx) { Prefs::SetInt(key_curchooseskin, idx); }
int PlayerData::GetSkinColloectNum() const { return Prefs::GetInt(key_curSkinColloectNum, 0); }
int PlayerData::GetBestPeopleNum() const { return Prefs::GetInt(key_playerbestnum, 0); }
int PlayerData::GetBestKillNum() const { return Prefs::GetInt(key_maxkillnum, 0); }
std::string PlayerData::GetPlayerName() const { return Prefs::GetString(key_playername, "player"); }
int PlayerData::GetGoldNum() const { return Prefs::GetInt(key_playergoldnum, 0); }
float PlayerData::GetYesterdayAplicationTime() const { return Prefs::GetFloat(yesterdayAplicationTime, 0); }
std::string PlayerData::GetBuySkinHas() const { return Prefs::GetString(key_allskinbuy, ""); }

// Removing more pieces than there are empties the stock: 3 pieces and add = -5 store 0.
void PlayerData::AddSkinColloectNum(int add) {
  Prefs::SetInt(key_curSkinColloectNum, Saturate(std::max<int64_t>(0, int64_t{GetSkinColloectNum()} + add)));
}

void PlayerData::SetPeopleNumber(int num) {
  if (num > GetBestPeopleNum()) Prefs::SetInt(key_playerbestnum, num);
}

void PlayerData::SetKillNum(int num) {
  if (num > GetBestKillNum()) Prefs::SetInt(key_maxkillnum, num);
}

// Walks whole characters, not bytes, so the cut at kNameLength cannot split one: twelve 3-byte
// characters are kept as 36 bytes. Spaces inside or around a name stay; a name of nothing but
// spaces comes back empty.
std::string PlayerData::ValidName(std::string_view name) {
  const std::string text = engine::ValidUtf8(name);
  std::string valid;
  size_t count = 0;
  for (size_t i = 0; i < text.size() && count < kNameLength;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The first byte alone gives the character's length, which holds because ValidUtf8 has already
    // run: 0x41 takes 1 byte, 0xE4 takes 3. On raw input a cut-off character could push i past the
    // end.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The field turns line breaks into spaces and drops other controls; a stored name may hold any.
    if (lead >= 0x20 && lead != 0x7F) {
      valid.append(text, i, length);
      // Dropped control characters do not count towards the limit, so a tab followed by twelve
      // letters keeps the twelve letters.
      ++count;
    }
    i += length;
  }
  return valid.find_first_not_of(' ') == std::string::npos ? std::string() : valid;
}

// False means either that nothing usable was left of the name or that the store did not take it;
// in the first case the old name stays.
bool PlayerData::SetPlayerName(const std::string& name) {
  std::string valid = ValidName(name);
  if (valid.empty()) return false;
  return Prefs::SetString(key_playername, valid);
}

bool PlayerData::SetGoldNum(int num, bool effect) { return ChangeGold(num, {effect}); }
bool PlayerData::SetGoldNum(int num, engine::Vector3 pos) { return ChangeGold(num, {true, pos}); }

// Both SetGoldNum overloads end here. With 50 gold, num = -80 makes -30 and is refused before
// anything is written; num = -50 makes 0 and passes.
bool PlayerData::ChangeGold(int num, const MsgArgs& payload) {
  int64_t total = int64_t{GetGoldNum()} + num;
  if (total < 0) return false;
  // A purchase whose new total could not be saved did not happen.
  if (!Prefs::SetInt(key_playergoldnum, Saturate(total))) return false;
  // The payload is captured by value because inside a Change the message is sent later, when the
  // caller's argument no longer exists.
  Announce([payload] { MsgCenter::Instance().SendMsg(MsgType::GoldChange, payload); });
  return true;
}

// The queue is shared by the whole record, so a method can announce its news without knowing
// whether a caller has a Change open.
void PlayerData::Announce(std::function<void()> notice) {
  if (openChanges_ > 0) {
    notices_.push_back(std::move(notice));
  } else {
    notice();
  }
}

// transaction_ is a member and so is already constructed when this body counts the change as open.
PlayerData::Change::Change() { ++Instance().openChanges_; }

// Leaving a scope without Commit, through an early return or an exception, ends here: the change
// counts as not stored, so if it is the outermost its queued notices are dropped.
PlayerData::Change::~Change() {
  if (open_) Close(false);
}

// Works once per Change; a second call returns false and leaves openChanges_ alone. The
// transaction commits before Close, so listeners run when the new values are already stored.
bool PlayerData::Change::Commit() {
  if (!open_) return false;
  bool stored = transaction_.Commit();
  Close(stored);
  return stored;
}

void PlayerData::Change::Close(bool stored) {
  open_ = false;
  PlayerData& data = Instance();
  // An inner Change stops here and leaves its notices queued for the outermost one to send or
  // drop.
  if (--data.openChanges_ > 0) return;
  // The queue is moved out and emptied before a notice runs. A listener may change the record
  // itself, and with the count back at 0 its news goes out at once instead of growing the vector
  // being iterated.
  std::vector<std::function<void()>> notices = std::move(data.notices_);
  data.notices_.clear();
  if (!stored) return;
  for (const auto& notice : notices) notice();
}

// Zero fields are skipped, so they cause no write and no message. If the gold is refused, the
// early return destroys the Change uncommitted and the experience written just before goes with
// it.
bool PlayerData::Grant(const Reward& reward, bool effect) {
  Change change;
  if (reward.exp != 0) SetPlayerExp(reward.exp);
  if (reward.gold != 0 && !SetGoldNum(reward.gold, effect)) return false;
  if (reward.speed != 0) AddSpeedTimes(reward.speed);
  if (reward.magnetic != 0) AddMagneticTimes(reward.magnetic);
  if (reward.addPeople != 0) AddAddPeopleTimes(reward.addPeople);
  if (reward.videos != 0) SetAdTimes(GetAdTimes() + reward.videos);
  return change.Commit();
}

PlayerData::Purchase PlayerData::BuySkinWithGold(int id, int price) {
  // Ownership is checked before gold, so a player who has the skin but too little gold gets
  // AlreadyOwned.
  if (Contains(StringToListInt(GetBuySkinHas()), id)) return Purchase::AlreadyOwned;
  if (GetGoldNum() < price) return Purchase::ShortOfGold;
  // Opened after the checks, so a refusal starts no transaction. From here on the price, the owned
  // list and the worn skin stand or fall together, and GoldChange and eventUpdateSkinNum wait for
  // the commit.
  Change change;
  if (!SetGoldNum(-price, false)) return Purchase::NotSaved;
  BuySkin(id);
  SetSkinIdx(id);
  return change.Commit() ? Purchase::Done : Purchase::NotSaved;
}

bool PlayerData::CheckIn(int gold, engine::Vector3 from) {
  // The flag set below is what blocks a second check-in; it is part of the same change as the
  // gold, so a failed save leaves the check-in open for another try.
  if (IsCheck()) return false;
  Change change;
  SetCheck(1);
  AddCheckTimes();
  SetGoldNum(gold, from);
  return change.Commit();
}

PlayerData::Purchase PlayerData::UseBoost(Boost boost, std::optional<int> price) {
  const std::string_view stockKey = boost == Boost::Speed      ? key_speedTimes
                                    : boost == Boost::Magnetic ? key_magneticTimes
                                                               : key_addPeopleTimes;
  // With a price only the gold matters, without one only the stock: price 100 against 80 gold is
  // refused even when boosts are in stock. An empty stock is reported as ShortOfGold too.
  if (price ? GetGoldNum() < *price : Prefs::GetInt(stockKey, 0) <= 0) return Purchase::ShortOfGold;
  Change change;
  if (price) {
    SetGoldNum(-*price, false);
  } else {
    Add(stockKey, -1);
  }
  // Add-people boosts pile up: with 10 extra members already granted, another boost makes 20. The
  // sum is worked out once so that the store and adAddMember receive the same number.
  const int addPeople = boost == Boost::AddPeople ? adAddMember + kAddPeopleCount : adAddMember;
  switch (boost) {
    case Boost::Speed: Prefs::SetInt(key_speedInUse, 1); break;
    case Boost::Magnetic: Prefs::SetInt(key_magneticInUse, 1); break;
    case Boost::AddPeople: Prefs::SetInt(key_addPeopleInUse, addPeople); break;
  }
  if (!change.Commit()) return Purchase::NotSaved;
  // The in-memory flags change only after the commit, so a failed save leaves them as they were
  // and the coming match gets no unpaid boost.
  switch (boost) {
    case Boost::Speed: speedBuffUseFlag = true; break;
    case Boost::Magnetic: magneticBuffUseFlag = true; break;
    case Boost::AddPeople: adAddMember = addPeople; break;
  }
  return Purchase::Done;
}

void PlayerData::EndBuffsInUse() {
  speedBuffUseFlag = magneticBuffUseFlag = false;
  // Both keys go in one call, so the two boosts end together in the store.
  Prefs::SetInts({{key_speedInUse, 0}, {key_magneticInUse, 0}});
}

void PlayerData::EndAddPeopleInUse() {
  adAddMember = 0;
  Prefs::SetInt(key_addPeopleInUse, 0);
}

void PlayerData::RepairStoredValues() {
  constexpr int kMax = std::numeric_limits<int>::max();
  const LevelConfig& levels = Levels();
  // Starting at 1 keeps the level range valid even for an empty table; std::clamp needs its low
  // bound not to exceed the high one.
  int lastLevel = 1;
  for (const LevelValue& row : levels.dataMaps) lastLevel = std::max(lastLevel, row.id);
  // Counters that a later + 1 must not overflow stop one short of the int range.
  const struct {
    std::string_view key;
    int low, high;
  } ranges[] = {
      {key_wheelnum, 0, kMax - 1},
      {key_speedTimes, 0, kMax},
      {key_magneticTimes, 0, kMax},
      {key_addPeopleTimes, 0, kMax},
      {key_loading_ad, -1, kMax},
      {key_playergoldnum, 0, kMax},
      {key_playerlevel, 1, lastLevel},
      {key_playerexp, 0, kMax},
      {key_playerbestnum, 0, kMax},
      {key_maxkillnum, 0, kMax},
      {key_ad_times, 0, kMax - 1},
      {key_play_game_times, 0, kMax - 1},
      {key_get_gold_times, 0, kMax - 1},
      {key_gold_click_times, 0, kMax - 1},
      {key_continuelogin, 1, kMax - 1},
      {key_check_times, 0, kMax - 1},
      {key_is_check, 0, 1},
      {key_curSkinColloectNum, 0, kMax - 1},
      {key_speedInUse, 0, 1},
      {key_magneticInUse, 0, 1},
      {key_addPeopleInUse, 0, kMax},
  };
  for (const auto& [key, low, high] : ranges) {
    // A key that was never stored is left absent, so its getter goes on supplying the default.
    if (!Prefs::HasKey(key)) continue;
    const int stored = Prefs::GetInt(key, low);
    // For example, a stored gold of -5 is kept as 0, and a streak of 0 as 1. Values already in
    // range are skipped without a log entry or a write.
    const int kept = std::clamp(stored, low, high);
    if (kept == stored) continue;
    engine::Log::Error(kCategory, "stored " + std::string(key) + " = " + std::to_string(stored) + " is outside " +
                                      std::to_string(low) + " to " + std::to_string(high) + "; it is kept as " +
                                      std::to_string(kept));
    Prefs::SetInt(key, kept);
  }
  const float appTime = GetYesterdayAplicationTime();
  // Written as a negated comparison so that NaN, for which every comparison is false, is caught
  // along with negative times.
  if (!(appTime >= 0) || std::isinf(appTime)) {
    engine::Log::Error(kCategory,
                       "stored " + std::string(yesterdayAplicationTime) + " is not a time; it starts again at 0");
    // Has to overwrite: adding to NaN or infinity would not bring back a usable number.
    AddYesterdayAplicationTime(0, true);
  }
  GetWheelTime();  // repairs a time that is not one
  if (!Prefs::HasKey(key_playername)) return;
  const std::string name = Prefs::GetString(key_playername, "");
  if (std::string valid = ValidName(name); valid != name) {
    // A name with nothing valid left becomes "player", the same text GetPlayerName gives when no
    // name is stored.
    const std::string kept = valid.empty() ? std::string("player") : valid;
    engine::Log::Error(kCategory, "the stored player name is not a name of at most " + std::to_string(kNameLength) +
                                      " characters of valid text (" + std::to_string(name.size()) +
                                      " bytes); it is kept as \"" + kept + "\"");
    Prefs::SetString(key_playername, kept);
  }
}

// Brings the flags in line with what UseBoost stored before a quit; without this call a boost
// already paid for would be missing from the coming match.
void PlayerData::RestoreBoostsInUse() {
  speedBuffUseFlag = Prefs::GetInt(key_speedInUse, 0) > 0;
  magneticBuffUseFlag = Prefs::GetInt(key_magneticInUse, 0) > 0;
  adAddMember = std::max(0, Prefs::GetInt(key_addPeopleInUse, 0));
}

// With 80 experience at level 1, a row needing 100 and exp = 50, the 130 gathered become level 2
// with 30 left. A surplus big enough for a further level waits for the next call. Without a row
// for the current level or the next one, experience just gathers up to the int limit.
void PlayerData::SetPlayerExp(int exp) {
  int level = GetPlayerLevel();
  int64_t gathered = int64_t{GetPlayerExp()} + exp;
  const LevelConfig& levels = Levels();
  std::optional<LevelValue> row = levels.GetValueById(level);
  const bool nextLevelExists = std::any_of(levels.dataMaps.begin(), levels.dataMaps.end(),
                                           [&](const LevelValue& r) { return int64_t{r.id} == int64_t{level} + 1; });
  const bool levelUp = row && gathered >= row->exp && nextLevelExists;
  if (levelUp) gathered -= row->exp;
  // Both values are stored in one transaction before anyone hears of the level-up, so neither a
  // crash nor a failing listener can leave a new level paired with the old experience.
  if (!levelUp) {
    SavePlayerExp(Saturate(gathered));
    return;
  }
  // When the write is refused, the level-up is not announced either.
  if (!Prefs::SetInts({{key_playerlevel, level + 1}, {key_playerexp, Saturate(gathered)}})) return;
  Announce([] {
    notices.uplevel = true;
    MsgCenter::Instance().SendMsg(MsgType::UpdateNewTips);
  });
}

int64_t PlayerData::RecordWheelTime() {
  int64_t seconds = engine::Clock::Wall().NowMicroseconds() / 1000000;
  Prefs::SetString(key_wheelTime, std::to_string(seconds));
  return seconds;
}

// Reading can write: a missing or unusable time is replaced by the present one, so the wait starts
// from this call. RepairStoredValues calls it for that effect alone.
int64_t PlayerData::GetWheelTime() {
  std::string text = Prefs::GetString(key_wheelTime, "");
  if (text.empty()) return RecordWheelTime();
  // Before the year 1 cannot be: a damaged time would overflow the countdown.
  if (std::optional<int64_t> seconds = ParseWhole<int64_t>(text); seconds && *seconds >= 0) return *seconds;
  engine::Log::Error(
      kCategory, "stored wheel time \"" + text + "\" is not a number of seconds; the wheel restarts its wait from now");
  return RecordWheelTime();
}

// Empty text gives nothing without a log entry, since it stands for a key not stored yet; text
// that does not parse is logged.
std::optional<engine::LocalDateTime> PlayerData::ReadStoredDate(std::string_view key, const std::string& text) {
  engine::LocalDateTime date;
  if (engine::LocalDateTime::TryParse(text, date)) return date;
  if (!text.empty()) {
    engine::Log::Error(kCategory,
                       "stored date " + std::string(key) + " = \"" + text +
                           "\" is not a date this game wrote (yyyy-MM-dd HH:mm:ss); it is treated as unknown");
  }
  return std::nullopt;
}

std::string PlayerData::GetLastLoginTime() const { return Prefs::GetString(key_lastlogintime, Now().ToString()); }

void PlayerData::SetLoginTime() {
  const engine::LocalDateTime now = Now();
  // Read before the new time overwrites it below. On a first start GetLastLoginTime answers with
  // the present time, so the day difference is normally 0 and the streak keeps its default of 1.
  std::optional<engine::LocalDateTime> last = ReadStoredDate(key_lastlogintime, GetLastLoginTime());
  // Day numbers are compared, not elapsed hours: a login at 23:50 and one at 00:10 the next day
  // are one day apart and extend the streak.
  if (last && now.DayNumber() - last->DayNumber() == 1) SetContinueLogin(Saturate(int64_t{GetContinueLogin()} + 1));
  Prefs::SetString(key_lastlogintime, now.ToString());
}

// May run at each start: a readable install time is kept, a missing or damaged one is replaced by
// now.
void PlayerData::SetInstallTime() {
  if (ReadStoredDate(key_install_time, Prefs::GetString(key_install_time, ""))) return;
  Prefs::SetString(key_install_time, Now().ToString());
}

int PlayerData::GetInstallDay() const {
  std::optional<engine::LocalDateTime> installed =
      ReadStoredDate(key_install_time, Prefs::GetString(key_install_time, ""));
  if (!installed) return 0;
  return Saturate(Now().DayNumber() - installed->DayNumber());
}

float PlayerData::AddYesterdayAplicationTime(float time, bool overlay) {
  float stored = overlay ? time : GetYesterdayAplicationTime() + time;
  Prefs::SetFloat(yesterdayAplicationTime, stored);
  return stored;
}

// Writes the form StringToListInt reads back: 3, 7 and 12 become "3,7,12", and an empty list
// becomes an empty text.
std::string PlayerData::ListToString(const std::vector<int>& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(list[i]);
  }
  return text;
}

std::vector<int> PlayerData::StringToListInt(const std::string& text) {
  std::vector<int> list;
  std::string_view rest = text;
  while (true) {
    size_t comma = rest.find(',');
    // For the last piece comma is npos and substr takes the rest. "3,x,7" gives 3 and 7; an empty
    // text is one empty piece, which is skipped, so the list is empty.
    if (std::optional<int> id = ParseWhole<int>(rest.substr(0, comma))) list.push_back(*id);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return list;
}

void PlayerData::SetBuySkinHasList(const std::vector<int>& list) {
  Prefs::SetString(key_allskinbuy, ListToString(list));
}

// The event goes through Announce, so during BuySkinWithGold it is held back until the purchase is
// stored.
void PlayerData::BuySkin(int id) {
  std::vector<int> owned = StringToListInt(GetBuySkinHas());
  if (Contains(owned, id)) {
    engine::Log::Error(kCategory, "重复的添加");
    return;
  }
  owned.push_back(id);
  SetBuySkinHasList(owned);
  Announce([] { eventUpdateSkinNum.Invoke(); });
}

// The id is queued before the message goes out, so a listener reacting to UpdateNewTips already
// finds it in notices.
void PlayerData::OpenSkinTips(int skinid) {
  notices.skinids.push_back(skinid);
  MsgCenter::Instance().SendMsg(MsgType::UpdateNewTips);
}

// Goes through the skin table once, in row order, and appends newly earned skins to the owned
// ones. Besides returning the list it can write the store, send messages and reset the collect
// target, so it is more than a getter. If the commit fails, the list owned before is returned and
// nothing is announced.
std::vector<int> PlayerData::AllSkinState() {
  // The pieces spent and the skin they unlock are one change: a quit between them loses both.
  Change change;
  const std::vector<int> owned = StringToListInt(GetBuySkinHas());
  std::vector<int> result = owned;
  std::vector<int> announced;
  currentColloectResID = -1;
  bool collectTargetSeen = false;
  int pieces = GetSkinColloectNum();
  auto unlock = [&](int resid, bool announce) {
    result.push_back(resid);
    if (announce) announced.push_back(resid);
  };
  for (const SkinValue& row : Skins().dataMaps) {
    // A second row for the same skin must not add it twice.
    if (Contains(result, row.resid)) continue;
    switch (static_cast<SkinUnlockType>(row.unlock)) {
      // Free skins join the owned list without a notice; the earned ones below are announced.
      case SkinUnlockType::Free: unlock(row.resid, false); break;
      case SkinUnlockType::Gold: break;
      case SkinUnlockType::Login:
        if (GetContinueLogin() >= row.use) unlock(row.resid, true);
        break;
      case SkinUnlockType::People:
        if (GetBestPeopleNum() >= row.use) unlock(row.resid, true);
        break;
      case SkinUnlockType::Kill:
        if (GetBestKillNum() >= row.use) unlock(row.resid, true);
        break;
      case SkinUnlockType::Level:
        if (GetPlayerLevel() >= row.use) unlock(row.resid, true);
        break;
      case SkinUnlockType::Collect:
        // The first collect skin in row order that the pieces cannot pay for becomes the target;
        // later ones leave it alone.
        if (pieces < row.use) {
          if (!collectTargetSeen) currentColloectResID = row.resid;
          collectTargetSeen = true;
        } else {
          unlock(row.resid, true);
          // An unlock uses up the whole stock: 12 pieces against a need of 10 leave 0, so a
          // following collect skin that needs 20 stays locked and becomes the target. The local
          // count is reset as well because the loop decides from it.
          pieces = 0;
          Prefs::SetInt(key_curSkinColloectNum, 0);
        }
        break;
      default: break;
    }
  }
  // Stored before the notices go out: a listener that asks again sees these skins as owned and
  // cannot announce them a second time.
  if (result.size() > owned.size()) SetBuySkinHasList(result);
  if (!change.Commit()) return owned;
  for (int resid : announced) OpenSkinTips(resid);
  return result;
}

}  // namespace game
