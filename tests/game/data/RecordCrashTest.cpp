// Each change the player sees as one event is stopped dead at each of its writes in a forked child;
// the record the next start reads holds the whole change or none of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

#include "PlayerDataFixture.h"
#include "engine/prefs/Prefs.h"
#include "game/data/PlayerData.h"
#include "game/ui/AwardTip.h"

namespace {

using game::PlayerData;

// The record as a start reads it: every value a change below touches.
std::map<std::string, std::string> Snapshot() {
  const PlayerData& d = PlayerData::Instance();
  return {{"gold", std::to_string(d.GetGoldNum())},
          {"level", std::to_string(d.GetPlayerLevel())},
          {"exp", std::to_string(d.GetPlayerExp())},
          {"skins", d.GetBuySkinHas()},
          {"worn", std::to_string(d.GetSkinIdx())},
          {"checked", std::to_string(d.IsCheck())},
          {"check-ins", std::to_string(d.GetCheckTimes())},
          {"wheel spins", std::to_string(d.GetWheelNum())},
          {"wheel time", engine::Prefs::GetString(PlayerData::key_wheelTime, "")},
          {"speed stock", std::to_string(d.GetSpeedTimes())},
          {"people stock", std::to_string(d.GetAddPeopleTimes())},
          {"videos watched", std::to_string(d.GetAdTimes())},
          {"speed in use", std::to_string(engine::Prefs::GetInt(PlayerData::key_speedInUse, 0))},
          {"people in use", std::to_string(engine::Prefs::GetInt(PlayerData::key_addPeopleInUse, 0))}};
}

class RecordCrash : public PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    PlayerData& d = PlayerData::Instance();
    d.SetGoldNum(500, false);
    d.SavePlayerExp(90);  // level 1 needs 100: the reward below levels up
    d.AddAddPeopleTimes(1);
    d.AllSkinState();
    game::AwardTip::ResetForTests();
  }
  void TearDown() override {
    game::AwardTip::ResetForTests();
    PlayerDataFixture::TearDown();
  }

  // Runs `change` in a child that dies at write `stopAt` (1 for the first); -1 lets it finish.
  // Returns how many writes the child made, or -1 when it did not end as planned.
  int RunInChild(const std::function<bool()>& change, int stopAt) {
    engine::Prefs::Close();  // a connection must not cross a fork
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      engine::Prefs::Open(dir.path());
      int writes = 0;
      engine::Prefs::Store().SetWriteObserver([&](std::string_view) {
        ++writes;
        if (writes == stopAt) {
          [[maybe_unused]] auto n = write(fds[1], &writes, sizeof writes);
          _exit(0);  // no destructor, no rollback: as a kill would leave it
        }
      });
      const bool done = change();
      [[maybe_unused]] auto n = write(fds[1], &writes, sizeof writes);
      _exit(done ? 0 : 2);
    }
    close(fds[1]);
    int writes = -1;
    if (read(fds[0], &writes, sizeof writes) != sizeof writes) writes = -1;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    engine::Prefs::Open(dir.path());
    game::AwardTip::ResetForTests();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? writes : -1;
  }

  // Stops the change at each of its writes, then lets it finish: none, none, ..., whole.
  void ExpectWholeOrNothing(const std::function<bool()>& change) {
    const auto before = Snapshot();
    const int writes = RunInChild(change, -1);
    ASSERT_GT(writes, 1) << "a change of more than one write";
    const auto after = Snapshot();
    ASSERT_NE(after, before);
    // Back to the start for each stop.
    for (int stopAt = 1; stopAt <= writes; ++stopAt) {
      SCOPED_TRACE("stopped at write " + std::to_string(stopAt) + " of " + std::to_string(writes));
      Restore(before);
      ASSERT_EQ(RunInChild(change, stopAt), stopAt);
      EXPECT_EQ(Snapshot(), before) << "a change stopped before its commit leaves nothing";
    }
  }

  void Restore(const std::map<std::string, std::string>& values) {
    PlayerData& d = PlayerData::Instance();
    engine::Prefs::SetInt(PlayerData::key_playergoldnum, std::stoi(values.at("gold")));
    d.SetPlayerLevel(std::stoi(values.at("level")));
    d.SavePlayerExp(std::stoi(values.at("exp")));
    engine::Prefs::SetString(PlayerData::key_allskinbuy, values.at("skins"));
    d.SetSkinIdx(std::stoi(values.at("worn")));
    d.SetCheck(std::stoi(values.at("checked")));
    engine::Prefs::SetInt(PlayerData::key_check_times, std::stoi(values.at("check-ins")));
    engine::Prefs::SetInt(PlayerData::key_wheelnum, std::stoi(values.at("wheel spins")));
    if (values.at("wheel time").empty()) {
      engine::Prefs::DeleteKey(PlayerData::key_wheelTime);
    } else {
      engine::Prefs::SetString(PlayerData::key_wheelTime, values.at("wheel time"));
    }
    engine::Prefs::SetInt(PlayerData::key_speedTimes, std::stoi(values.at("speed stock")));
    engine::Prefs::SetInt(PlayerData::key_addPeopleTimes, std::stoi(values.at("people stock")));
    d.SetAdTimes(std::stoi(values.at("videos watched")));
    engine::Prefs::SetInt(PlayerData::key_speedInUse, std::stoi(values.at("speed in use")));
    engine::Prefs::SetInt(PlayerData::key_addPeopleInUse, std::stoi(values.at("people in use")));
    ASSERT_EQ(Snapshot(), values);
  }
};

TEST_F(RecordCrash, SkinPurchaseIsWholeOrNothing) {
  ExpectWholeOrNothing([] { return PlayerData::Instance().BuySkinWithGold(7, 300) == PlayerData::Purchase::Done; });
  EXPECT_EQ(PlayerData::Instance().GetGoldNum(), 500);
  ASSERT_EQ(RunInChild([] { return PlayerData::Instance().BuySkinWithGold(7, 300) == PlayerData::Purchase::Done; }, -1),
            3);
  EXPECT_EQ(PlayerData::Instance().GetGoldNum(), 200);
  EXPECT_EQ(PlayerData::Instance().GetSkinIdx(), 7);
}

TEST_F(RecordCrash, CheckInIsWholeOrNothing) {
  ExpectWholeOrNothing([] { return PlayerData::Instance().CheckIn(30, {}); });
}

TEST_F(RecordCrash, TimedWheelPrizeIsWholeOrNothing) {
  // The wheel's first read of its time is a write of its own, made when the wheel is shown.
  game::AwardTip::Instance();
  clock->AdvanceSeconds(3600);  // the free spin is due
  ExpectWholeOrNothing([] { return game::AwardTip::Instance().PaySpin({.gold = 100}, true); });
}

TEST_F(RecordCrash, EndScreenRewardIsWholeOrNothing) {
  ExpectWholeOrNothing([] { return PlayerData::Instance().Grant({.gold = 40, .exp = 40}); });
}

TEST_F(RecordCrash, AVideosExtraPeopleAndItsCountAreWholeOrNothing) {
  const auto reward = [] { return PlayerData::Instance().Grant({.addPeople = 1, .videos = 1}); };
  ExpectWholeOrNothing(reward);
  ASSERT_EQ(RunInChild(reward, -1), 2);
  EXPECT_EQ(PlayerData::Instance().GetAddPeopleTimes(), 2);
  EXPECT_EQ(PlayerData::Instance().GetAdTimes(), 1);
}

TEST_F(RecordCrash, ASkinUnlockedByCollectedPiecesIsWholeOrNothing) {
  PlayerData::Instance().AddSkinColloectNum(10);  // enough for the first collect skin
  const auto pieces = [] { return PlayerData::Instance().GetSkinColloectNum(); };
  ASSERT_EQ(pieces(), 10);
  const std::string skinsBefore = PlayerData::Instance().GetBuySkinHas();
  ASSERT_EQ(RunInChild([] { return !PlayerData::Instance().AllSkinState().empty(); }, 1), 1);
  EXPECT_EQ(pieces(), 10) << "stopped at the first write: the pieces are not spent";
  EXPECT_EQ(PlayerData::Instance().GetBuySkinHas(), skinsBefore);
  ASSERT_EQ(RunInChild([] { return !PlayerData::Instance().AllSkinState().empty(); }, -1), 2);
  EXPECT_EQ(pieces(), 0);
  EXPECT_NE(PlayerData::Instance().GetBuySkinHas(), skinsBefore);
}

TEST_F(RecordCrash, BoostPurchaseWithGoldOrFromStockIsWholeOrNothing) {
  ExpectWholeOrNothing(
      [] { return PlayerData::Instance().UseBoost(PlayerData::Boost::Speed, 200) == PlayerData::Purchase::Done; });
  ExpectWholeOrNothing([] {
    return PlayerData::Instance().UseBoost(PlayerData::Boost::AddPeople, std::nullopt) == PlayerData::Purchase::Done;
  });
}

}  // namespace
