// What the record keeps from outside: names from the field or a damaged file, numbers edited or
// damaged in the store. Each is made valid once, at load, and logged.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataFixture.h"
#include "game/ui/AwardTip.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using game::PlayerData;

namespace {

class StoredValues : public PlayerDataFixture {
 protected:
  PlayerData& data = PlayerData::Instance();
};

const std::string kTwentyEuros = [] {
  std::string s;
  for (int i = 0; i < 20; ++i) s += "\xE2\x82\xAC";
  return s;
}();
const std::string kTwelveEuros = kTwentyEuros.substr(0, 12 * 3);

TEST_F(StoredValues, ANameIsStoredAsValidTextOfTheFieldsLengthAndBlankOnesAreRefused) {
  const struct {
    const char* what;
    std::string given;
    bool taken;
    std::string stored;
  } cases[] = {
      {"a plain name", "Mia", true, "Mia"},
      {"bytes that are not UTF-8",
       "Mi\xFF\xFE"
       "a",
       true, "Mia"},
      {"a control byte",
       "Mi\x01"
       "a",
       true, "Mia"},
      {"over-long, in characters not bytes", kTwentyEuros, true, kTwelveEuros},
      {"a cut that would split a character",
       "abcdefghijk\xE2\x82\xAC"
       "z",
       true, "abcdefghijk\xE2\x82\xAC"},
      {"empty", "", false, "Mia"},
      {"spaces only", "    ", false, "Mia"},
      {"only bytes that are not text", "\xFF\xC0\x80", false, "Mia"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(data.SetPlayerName(c.given), c.taken);
    if (!c.taken) {
      EXPECT_EQ(data.GetPlayerName(), "Mia") << "the name before stays";
      continue;
    }
    EXPECT_EQ(data.GetPlayerName(), c.stored);
    data.SetPlayerName("Mia");
  }
  EXPECT_EQ(PlayerData::ValidName(" Mia "), " Mia ") << "spaces around a name are the player's";
}

// A file of an older build, or a damaged one, may hold any bytes: the load repairs the name, or
// puts the default in its place, and says so once.
TEST_F(StoredValues, AStoredNameThatIsNotValidIsRepairedOrReplacedAtLoadOnce) {
  const struct {
    const char* what;
    std::string stored, kept;
  } cases[] = {
      {"broken bytes inside",
       "Le\xC3"
       "o",
       "Leo"},
      {"over-long", kTwentyEuros, kTwelveEuros},
      {"nothing readable", "\xFF\xFF", "player"},
      {"spaces only", "   ", "player"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::SetString(PlayerData::key_playername, c.stored);
    {
      LogCapture log;
      data.RepairStoredValues();
      EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
      ASSERT_FALSE(log.lines().empty());
      EXPECT_EQ(log.lines().back().text.rfind("the stored player name", 0), 0u) << log.lines().back().text;
    }
    EXPECT_EQ(data.GetPlayerName(), c.kept);
    LogCapture again;
    data.RepairStoredValues();
    EXPECT_EQ(again.CountAtLeast(LogLevel::Warning), 0u) << "repaired once";
  }
  Prefs::SetString(PlayerData::key_playername, "Ada");
  LogCapture log;
  data.RepairStoredValues();
  EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u) << "a good name is left alone";
  EXPECT_EQ(data.GetPlayerName(), "Ada");
}

// Numbers edited or damaged in the store would overflow the arithmetic that reads them (a level-up's
// level + 1, the wheel's countdown); at load each is brought into its range, logged once.
TEST_F(StoredValues, DamagedNumbersAreClampedToTheirRangeAtLoadAndLoggedOnce) {
  const int lastLevel = [&] {
    int last = 1;
    for (const auto& row : Tables().LevelConf().dataMaps) last = std::max(last, row.id);
    return last;
  }();
  const struct {
    std::string_view key;
    int stored, kept;
  } cases[] = {
      {PlayerData::key_playerlevel, INT_MAX, lastLevel},
      {PlayerData::key_playerlevel, -3, 1},
      {PlayerData::key_playergoldnum, -50, 0},
      {PlayerData::key_playerexp, INT_MIN, 0},
      {PlayerData::key_is_check, 9, 1},
      {PlayerData::key_check_times, INT_MAX, INT_MAX - 1},
      {PlayerData::key_wheelnum, -1, 0},
      {PlayerData::key_speedTimes, -7, 0},
      {PlayerData::key_continuelogin, 0, 1},
      {PlayerData::key_curSkinColloectNum, INT_MAX, INT_MAX - 1},
      {PlayerData::key_addPeopleInUse, -10, 0},
      {PlayerData::key_speedInUse, 2, 1},
      {PlayerData::key_magneticInUse, -1, 0},
      {PlayerData::key_magneticTimes, -1, 0},
      {PlayerData::key_addPeopleTimes, -1, 0},
      {PlayerData::key_loading_ad, -2, -1},
      {PlayerData::key_playerbestnum, -1, 0},
      {PlayerData::key_maxkillnum, -1, 0},
      {PlayerData::key_ad_times, INT_MAX, INT_MAX - 1},
      {PlayerData::key_play_game_times, -1, 0},
      {PlayerData::key_get_gold_times, -1, 0},
      {PlayerData::key_gold_click_times, INT_MAX, INT_MAX - 1},
      {PlayerData::key_continuelogin, INT_MAX, INT_MAX - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    Prefs::SetInt(c.key, c.stored);
    {
      LogCapture log;
      data.RepairStoredValues();
      EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
    }
    EXPECT_EQ(Prefs::GetInt(c.key), c.kept);
    LogCapture again;
    data.RepairStoredValues();
    EXPECT_EQ(again.CountAtLeast(LogLevel::Warning), 0u) << "logged once";
  }

  // Time in the app that is not a time starts again at 0.
  for (float stored : {-5.0f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(stored);
    Prefs::SetFloat(PlayerData::yesterdayAplicationTime, stored);
    LogCapture log;
    data.RepairStoredValues();
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
    EXPECT_EQ(data.GetYesterdayAplicationTime(), 0.0f);
  }

  // The level-up and the countdown then read numbers they can count with (UBSan checks the sums).
  Prefs::SetInt(PlayerData::key_playerlevel, INT_MAX);
  Prefs::SetString(PlayerData::key_wheelTime, "-9223372036854775808");
  {
    LogCapture log;
    data.RepairStoredValues();
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 2u);
  }
  data.SetPlayerExp(1000000);
  EXPECT_EQ(data.GetPlayerLevel(), lastLevel);
  game::AwardTip::ResetForTests();
  EXPECT_GE(game::AwardTip::Instance().GetNextTime(), 0);
  EXPECT_GE(data.GetWheelTime(), 0);
  game::AwardTip::ResetForTests();
}

// Without a level table every stored level is the first.
TEST_F(StoredValues, WithoutALevelTableTheStoredLevelIsTheFirst) {
  UseShippedTables(false);
  Prefs::SetInt(PlayerData::key_playerlevel, 5);
  LogCapture log;
  data.RepairStoredValues();
  EXPECT_EQ(data.GetPlayerLevel(), 1);
}

}  // namespace
