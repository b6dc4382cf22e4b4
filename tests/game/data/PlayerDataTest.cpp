/*
 * Drives the player record through its setters and getters: gold, experience, login streak, dates,
 * owned skins and skin unlocks. PlayerData is one shared instance, so tests are kept apart by the
 * fixture, which opens the prefs in a fresh folder and clears the pending notices. Time moves only
 * when a test moves the manual clock. Level and skin rules run against small tables written to the
 * device, so that their numbers can be followed by hand. Messages are observed with MessageSpy and
 * complaints with LogCapture, each created just before the calls it should see.
 */
#include "game/data/PlayerData.h"

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerDataFixture.h"

using engine::LocalDateTime;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using game::MsgArgs;
using game::MsgCenter;
using game::MsgType;
using game::PlayerData;

namespace {

// Records every message of one type while it exists.
struct MessageSpy {
  // Registration happens in the body, when received already exists, and the destructor unregisters
  // before the members are destroyed, so a message never reaches a dead vector.
  explicit MessageSpy(MsgType type) : type(type) { MsgCenter::Instance().RegisterObserver(type, Delegate()); }
  ~MessageSpy() { MsgCenter::Instance().RemoveObserver(type, Delegate()); }
  // Called once to register and once to remove. The lambda is a new object each time; what both
  // delegates share is the owner and the number 0. The lambda holds this, so a spy must stay where
  // it was built while registered.
  game::EventListenerDelegate Delegate() {
    return game::EventListenerDelegate::FromCallable(
        this, 0, [this](MsgType, const MsgArgs& args) { received.push_back(args); });
  }
  MsgType type;
  std::vector<MsgArgs> received;
};

class PlayerDataTest : public PlayerDataFixture {
 protected:
  // The base runs first because it sets the folder that the table is written to. A row's exp is
  // what it takes to leave that level: 100 for level 1, 100 for level 2, and 50 for level 3, which
  // has no next row.
  void SetUp() override {
    PlayerDataFixture::SetUp();
    WriteDeviceTable("LevelConfig", R"({"dataMaps":[{"id":1,"exp":100},{"id":2,"exp":100},{"id":3,"exp":50}]})");
  }
  // Bound when the test object is constructed, before SetUp has opened the prefs, so values are
  // read through it only from SetUp onwards.
  PlayerData& data = PlayerData::Instance();
};

// Nothing has been saved in the fresh folder, so each value here is the one a getter falls back
// to.
TEST_F(PlayerDataTest, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(data.GetPlayerLevel(), 1);
  EXPECT_EQ(data.GetPlayerExp(), 0);
  EXPECT_EQ(data.GetGoldNum(), 0);
  EXPECT_EQ(data.GetBestKillNum(), 0) << "a skin for one kill is not unlocked before the first match";
  EXPECT_EQ(data.GetBestPeopleNum(), 0);
  EXPECT_EQ(data.GetSkinColloectNum(), 0);
  EXPECT_EQ(data.GetPlayerName(), "player");
  EXPECT_EQ(data.GetSkinIdx(), PlayerData::DEFULTSKINID);
  EXPECT_EQ(data.GetContinueLogin(), 1);
  EXPECT_EQ(data.GetLoadingAdStatus(), -1);
  EXPECT_EQ(data.GetBuySkinHas(), "");
  EXPECT_FALSE(data.IsCheck());
  EXPECT_EQ(data.GetLastLoginTime(), "2026-03-14 21:30:00") << "the last login defaults to now";
  EXPECT_EQ(data.GetInstallDay(), 0);
  EXPECT_EQ(data.GetYesterdayAplicationTime(), 0.0f);
}

TEST_F(PlayerDataTest, GoldNeverGoesBelowZeroAndEveryChangeIsAnnounced) {
  // The first argument is an amount to add, not a new total: from 10, adding -11 would give -1 and
  // is refused, while -10 gives exactly 0 and is accepted. This first call comes before the spy so
  // that it is not recorded.
  ASSERT_TRUE(data.SetGoldNum(10, false));
  MessageSpy gold(MsgType::GoldChange);
  EXPECT_FALSE(data.SetGoldNum(-11, false));
  EXPECT_EQ(data.GetGoldNum(), 10);
  EXPECT_TRUE(gold.received.empty()) << "a refused spend says nothing";
  EXPECT_TRUE(data.SetGoldNum(-10, false));
  EXPECT_EQ(data.GetGoldNum(), 0);
  ASSERT_EQ(gold.received.size(), 1u);
  ASSERT_EQ(gold.received[0].size(), 1u);
  EXPECT_FALSE(std::any_cast<bool>(gold.received[0][0]));
  // A position in place of the bool changes the message: it then carries true and the position,
  // where the plain form carries a single false.
  EXPECT_TRUE(data.SetGoldNum(5, engine::Vector3(1, 2, 3)));
  ASSERT_EQ(gold.received[1].size(), 2u);
  EXPECT_TRUE(std::any_cast<bool>(gold.received[1][0]));
  EXPECT_EQ(std::any_cast<engine::Vector3>(gold.received[1][1]), engine::Vector3(1, 2, 3));
  // The total is 5 here, so adding the largest int would overflow.
  EXPECT_TRUE(data.SetGoldNum(std::numeric_limits<int>::max(), false));
  EXPECT_EQ(data.GetGoldNum(), std::numeric_limits<int>::max()) << "capped, not wrapped to a negative total";
}

TEST_F(PlayerDataTest, ExperienceGivesOneLevelPerCallAndKeepsTheSurplus) {
  MessageSpy tips(MsgType::UpdateNewTips);
  // SavePlayerExp stores a value as it is, while SetPlayerExp adds to it and then checks the
  // level. 90 + 30 = 120, level 1 costs 100, and 20 remain.
  data.SavePlayerExp(90);
  data.SetPlayerExp(30);
  EXPECT_EQ(data.GetPlayerLevel(), 2);
  EXPECT_EQ(data.GetPlayerExp(), 20);
  EXPECT_TRUE(PlayerData::notices.uplevel);
  EXPECT_EQ(tips.received.size(), 1u);

  data.SetPlayerLevel(1);
  data.SavePlayerExp(0);
  // 500 - 100 leaves 400 at level 2, although level 2 costs only 100 as well.
  data.SetPlayerExp(500);
  EXPECT_EQ(data.GetPlayerLevel(), 2);
  EXPECT_EQ(data.GetPlayerExp(), 400) << "enough for two more levels, still one per call";
  EXPECT_EQ(tips.received.size(), 2u);
  // Adding nothing still runs the level check, so the surplus pays for the next level: 400 - 100 =
  // 300.
  data.SetPlayerExp(0);
  EXPECT_EQ(data.GetPlayerLevel(), 3);
  EXPECT_EQ(data.GetPlayerExp(), 300);
}

TEST_F(PlayerDataTest, NoLevelUpPastTheLastRowOfTheLevelTable) {
  data.SetPlayerLevel(3);
  // 60 covers the 50 that level 3 asks for, so only the missing fourth row holds the level back.
  data.SetPlayerExp(60);
  EXPECT_EQ(data.GetPlayerLevel(), 3) << "level 4 has no row, so the player stays on a level the table knows";
  EXPECT_EQ(data.GetPlayerExp(), 60);
  // Here the current level itself has no row. The lookup logs the miss, and 60 + 5 is stored all
  // the same.
  data.SetPlayerLevel(7);
  LogCapture log;
  data.SetPlayerExp(5);
  EXPECT_EQ(data.GetPlayerLevel(), 7);
  EXPECT_EQ(data.GetPlayerExp(), 65) << "experience is still kept";
  EXPECT_TRUE(log.Contains("没有找到id =7 的识别配置 "));
}

TEST_F(PlayerDataTest, LoginStreakGrowsOnlyOnTheNextCalendarDay) {
  struct Step {
    LocalDateTime at;
    int streak;
  };
  data.SetLoginTime();  // 2026-03-14 21:30, the first start
  // Calendar dates count, not hours: two seconds across midnight take the streak from 1 to 2. Each
  // login is stored even when the streak stands still. After the clock goes back from the 19th to
  // the 18th, the 18th is the last login, so the 19th counts as a next day once more and gives 5.
  for (const Step& step :
       {Step{{2026, 3, 14, 23, 59, 59, 0}, 1},                                   // same day
        Step{{2026, 3, 15, 0, 0, 1, 0}, 2},                                      // just after midnight
        Step{{2026, 3, 15, 18, 0, 0, 0}, 2},                                     // again that day
        Step{{2026, 3, 16, 7, 0, 0, 0}, 3}, Step{{2026, 3, 18, 7, 0, 0, 0}, 3},  // a two-day gap leaves it
        Step{{2026, 3, 19, 7, 0, 0, 0}, 4}, Step{{2026, 3, 18, 7, 0, 0, 0}, 4},  // the clock put back
        Step{{2026, 3, 19, 7, 0, 0, 0}, 5}, Step{{2026, 12, 31, 22, 0, 0, 0}, 5},
        Step{{2027, 1, 1, 0, 30, 0, 0}, 6}}) {  // across the year
    clock->Set(step.at);
    data.SetLoginTime();
    EXPECT_EQ(data.GetContinueLogin(), step.streak) << step.at.ToString();
    EXPECT_EQ(data.GetLastLoginTime(), step.at.ToString());
  }
}

TEST_F(PlayerDataTest, InstallTimeIsWrittenOnceAndCountedInCalendarDays) {
  data.SetInstallTime();
  // Less than three hours after the install, but on the next date, so it counts as day 1. The
  // second SetInstallTime must leave the stored moment alone.
  clock->Set({2026, 3, 15, 0, 0, 1, 0});
  data.SetInstallTime();
  EXPECT_EQ(Prefs::GetString(PlayerData::key_install_time), "2026-03-14 21:30:00");
  EXPECT_EQ(data.GetInstallDay(), 1);
  // 17 days to the end of March and 14 in April make 31.
  clock->Set({2026, 4, 14, 12, 0, 0, 0});
  EXPECT_EQ(data.GetInstallDay(), 31);
}

TEST_F(PlayerDataTest, WheelTimeIsWholeLocalSecondsSinceYearOneAndStoredOnFirstRead) {
  // One microsecond short of the next second: the result must be cut down to whole seconds, not
  // rounded up.
  clock->AdvanceMicroseconds(999999);
  const int64_t expected = LocalDateTime{2026, 3, 14, 21, 30, 0, 0}.TotalMilliseconds() / 1000;
  EXPECT_EQ(data.GetWheelTime(), expected);
  EXPECT_EQ(Prefs::GetString(PlayerData::key_wheelTime), std::to_string(expected));
  clock->AdvanceSeconds(100);
  EXPECT_EQ(data.GetWheelTime(), expected) << "a second read returns the stored moment";
  // Unlike the getter, RecordWheelTime replaces a moment that is already stored and returns the
  // new one.
  EXPECT_EQ(data.RecordWheelTime(), expected + 100);
  EXPECT_EQ(data.GetWheelTime(), expected + 100);
}

TEST_F(PlayerDataTest, OwnedSkinTextRoundTripsAndSkipsPiecesThatAreNotInts) {
  EXPECT_EQ(PlayerData::ListToString({1, 3}), "1,3");
  EXPECT_EQ(PlayerData::ListToString({}), "");
  struct Case {
    const char* text;
    std::vector<int> list;
  };
  // A piece counts only if all of it is a decimal int, with blanks around it and a sign allowed.
  // 99999999999 does not fit an int, and 2.5 and 0x3 are dropped whole rather than read as 2 and
  // 0.
  for (const Case& c : {Case{"1,3", {1, 3}}, Case{"1,,x,3", {1, 3}}, Case{"1,3,", {1, 3}}, Case{"", {}}, Case{",", {}},
                        Case{" 4 ,-2,+5", {4, -2, 5}}, Case{"1,99999999999,2.5,0x3,7", {1, 7}}}) {
    EXPECT_EQ(PlayerData::StringToListInt(c.text), c.list) << '"' << c.text << '"';
  }
  data.SetBuySkinHasList({4, 2});
  EXPECT_EQ(data.GetBuySkinHas(), "4,2");
}

TEST_F(PlayerDataTest, BuyingAnOwnedSkinIsRefusedWithoutTheEvent) {
  int raised = 0;
  PlayerData::eventUpdateSkinNum.Subscribe(this, [&] { ++raised; });
  data.BuySkin(3);
  data.BuySkin(5);
  LogCapture log;
  data.BuySkin(3);
  // The handler refers to the local raised, so it is removed before the test can end. Three
  // purchases with one refused leave the count at 2.
  PlayerData::eventUpdateSkinNum.Unsubscribe(this);
  EXPECT_EQ(data.GetBuySkinHas(), "3,5");
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(log.Contains("重复的添加"));
}

TEST_F(PlayerDataTest, RecordsCountersAndNamesFollowTheirRules) {
  // The two bests keep the highest value seen, so 30 after 40 changes nothing.
  data.SetPeopleNumber(40);
  data.SetPeopleNumber(30);
  data.SetKillNum(2);
  data.SetKillNum(2);
  data.SetKillNum(5);
  EXPECT_EQ(data.GetBestPeopleNum(), 40);
  EXPECT_EQ(data.GetBestKillNum(), 5);
  data.SetPlayerName("Ann");
  data.SetPlayerName("");
  EXPECT_EQ(data.GetPlayerName(), "Ann");
  data.AddSkinColloectNum(3);
  // 3 - 10 stops at 0 instead of going negative.
  data.AddSkinColloectNum(-10);
  EXPECT_EQ(data.GetSkinColloectNum(), 0);
  EXPECT_EQ(data.AddSpeedTimes(2), 2);
  EXPECT_EQ(data.AddSpeedTimes(-1), 1);
  EXPECT_EQ(data.AddWheelNum(), 1);
  EXPECT_EQ(data.AddCheckTimes(), 1);
  // The flag starts the sum over: 30.5 + 10 = 40.5, then true drops that and leaves 2. These
  // halves are exact in a float, so comparing with == is sound.
  EXPECT_EQ(data.AddYesterdayAplicationTime(30.5f, false), 30.5f);
  EXPECT_EQ(data.AddYesterdayAplicationTime(10, false), 40.5f);
  EXPECT_EQ(data.AddYesterdayAplicationTime(2, true), 2.0f);
  data.SetCheck(1);
  EXPECT_TRUE(data.IsCheck());
}

// Puts a small skin table under the unlock pass, with the level table of PlayerDataTest still in
// place. Skins 1 and 10 are free, and 10 appears twice. Skin 4 needs 50 people, skin 5 needs 2
// kills, and skins 7 and 8 need 5 collected pieces each. Skins 2 and 9 have a need of 0 but must
// not be handed out by the pass.
class SkinUnlocks : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    WriteDeviceTable("SkinConfig", R"({"dataMaps":[
      {"unlock":1,"resid":1,"use":1}, {"unlock":2,"resid":2,"use":0}, {"unlock":3,"resid":3,"use":3},
      {"unlock":4,"resid":4,"use":50}, {"unlock":5,"resid":5,"use":2}, {"unlock":6,"resid":6,"use":3},
      {"unlock":7,"resid":7,"use":5}, {"unlock":7,"resid":8,"use":5}, {"unlock":9,"resid":9,"use":0},
      {"unlock":1,"resid":10,"use":1}, {"unlock":1,"resid":10,"use":1}]})");
  }
};

TEST_F(SkinUnlocks, FreshPlayerGetsTheFreeSkinsQuietlyAndCollectsTowardsTheFirstCollectSkin) {
  MessageSpy tips(MsgType::UpdateNewTips);
  EXPECT_EQ(data.AllSkinState(), (std::vector<int>{1, 10})) << "a repeated row adds its skin once";
  EXPECT_EQ(data.GetBuySkinHas(), "1,10");
  EXPECT_TRUE(tips.received.empty());
  EXPECT_EQ(data.CurrentColloectResID(), 7);
}

TEST_F(SkinUnlocks, MetConditionsUnlockOnceWithANoticeEach) {
  data.SetContinueLogin(3);
  // One short of the 50 that skin 4 asks for, so it stays locked until the end of the test.
  data.SetPeopleNumber(49);
  data.SetKillNum(2);
  data.SetPlayerLevel(3);
  MessageSpy tips(MsgType::UpdateNewTips);
  EXPECT_EQ(data.AllSkinState(), (std::vector<int>{1, 3, 5, 6, 10}));
  EXPECT_EQ(tips.received.size(), 3u);
  EXPECT_EQ(PlayerData::notices.skinids, (std::deque<int>{3, 5, 6})) << "every unlock of the pass waits for its pop-up";
  EXPECT_EQ(data.AllSkinState(), (std::vector<int>{1, 3, 5, 6, 10}));
  EXPECT_EQ(tips.received.size(), 3u) << "no second notice";
  data.SetPeopleNumber(50);
  // Skin 4 comes last because the list keeps the order in which skins were gained, not the order
  // of the rows.
  EXPECT_EQ(data.GetAllSkinHas(), (std::vector<int>{1, 3, 5, 6, 10, 4}));
}

TEST_F(SkinUnlocks, CompletedCollectSkinUnlocksAndTheCountStartsAgainForTheNext) {
  // Exactly what skin 7 costs. Skin 8 costs the same, so it would unlock in the same pass if the
  // pieces were not spent on 7 first.
  data.AddSkinColloectNum(5);
  MessageSpy tips(MsgType::UpdateNewTips);
  EXPECT_EQ(data.AllSkinState(), (std::vector<int>{1, 7, 10}));
  EXPECT_EQ(data.GetSkinColloectNum(), 0);
  EXPECT_EQ(data.CurrentColloectResID(), 8) << "the next collect skin now gathers the pieces";
  EXPECT_EQ(tips.received.size(), 1u);
  EXPECT_EQ(PlayerData::notices.skinids, std::deque<int>{7});
}

TEST_F(SkinUnlocks, ListenerThatAsksAgainDuringTheNoticesSeesTheSkinOwned) {
  data.SetKillNum(2);
  size_t notices = 0;
  std::vector<int> seenInside;
  // Asks for the skins from inside the notice. If the skin were not yet stored at that point, the
  // inner pass would unlock it again, send another notice and call back in here.
  auto delegate = game::EventListenerDelegate::FromCallable(this, 1, [&](MsgType, const MsgArgs&) {
    ++notices;
    seenInside = data.AllSkinState();
  });
  MsgCenter::Instance().RegisterObserver(MsgType::UpdateNewTips, delegate);
  data.AllSkinState();
  // Removed before the locals that the lambda captures by reference go out of scope.
  MsgCenter::Instance().RemoveObserver(MsgType::UpdateNewTips, delegate);
  EXPECT_EQ(notices, 1u);
  EXPECT_EQ(seenInside, (std::vector<int>{1, 5, 10}));
}

// Values edited outside the game: each is logged and treated as unknown, nothing else is lost.
TEST_F(PlayerDataTest, HandEditedDatesAndTimesAreLoggedAndRepaired) {
  data.SetContinueLogin(4);
  Prefs::SetString(PlayerData::key_lastlogintime, "14/03/2026 9:30 PM");
  Prefs::SetString(PlayerData::key_install_time, "yesterday");
  // Starts with digits, yet must be rejected whole rather than read as 12.
  Prefs::SetString(PlayerData::key_wheelTime, "12ab");
  LogCapture log;
  // The day after the fixture's start date: had the edited login date been understood as the 14th,
  // the streak would now be 5.
  clock->Set({2026, 3, 15, 8, 0, 0, 0});
  data.SetLoginTime();
  EXPECT_EQ(data.GetContinueLogin(), 4) << "an unknown gap leaves the streak";
  EXPECT_EQ(data.GetLastLoginTime(), "2026-03-15 08:00:00");
  EXPECT_EQ(data.GetInstallDay(), 0);
  data.SetInstallTime();
  EXPECT_EQ(Prefs::GetString(PlayerData::key_install_time), "2026-03-15 08:00:00");
  EXPECT_EQ(data.GetWheelTime(), (LocalDateTime{2026, 3, 15, 8, 0, 0, 0}.TotalMilliseconds() / 1000));
  // Three bad values give four errors, because the install time is still unreadable when
  // GetInstallDay and then SetInstallTime come to it.
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 4u);
  for (const engine::LogLine& line : log.lines()) {
    EXPECT_TRUE(line.text.find("key_") != std::string::npos || line.text.find("wheel") != std::string::npos)
        << "names what was wrong: " << line.text;
  }
}

}  // namespace
