/*
 * Drives a match reporter by messages alone and checks the record it passes to onMatchEnd.
 * GameFight starts the count of frames, GameEnd or LocalPlayerDie stops it, and GameRestart closes
 * the match and delivers the record, so gold paid between the last two still belongs to it. The
 * fixture gathers the records in the order they arrive.
 */
#include "game/report/MatchReporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataFixture.h"

using game::MsgType;

namespace {

// A reporter on its own, told of matches by the messages the screens send; no competitors take part.
class MatchReporterOutcome : public PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    // The quit request belongs to the application, not to a reporter, so it is cleared before and
    // after each test; one left over from an earlier test would fail the checks that the run plays
    // on.
    engine::Application::ResetQuit();
    reporter = engine::SceneObject::Create("Reporter")->AddComponent<game::MatchReporter>();
    reporter->onMatchEnd = [this](const game::MatchRecord& record) { records.push_back(record); };
  }
  void TearDown() override {
    engine::Application::ResetQuit();
    PlayerDataFixture::TearDown();
  }
  static void Send(MsgType type) { game::MsgCenter::Instance().SendMsg(type); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0f / 30);
  }
  // One second of fight, two more on the end panel, `gold` paid there, then the player leaves.
  void PlayAMatch(MsgType ending, int gold) {
    Send(MsgType::GameFight);
    Frames(30);
    Send(ending);
    Frames(60);
    game::PlayerData::Instance().SetGoldNum(gold, false);
    Send(MsgType::GameRestart);
  }

  game::MatchReporter* reporter = nullptr;
  std::vector<game::MatchRecord> records;
};

TEST_F(MatchReporterOutcome, TheOutcomeIsTakenAtTheEndOrTheDeathAndThePayWhenThePlayerLeaves) {
  struct Case {
    MsgType ending;
    bool deathLogged;
  } cases[] = {{MsgType::LocalPlayerDie, true}, {MsgType::GameEnd, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(game::MsgTypeName(c.ending));
    // Taken before the match is played: 1 in the first case, 2 in the second. It serves both as
    // the expected number of records afterwards and as the number in the log text.
    const std::string match = std::to_string(records.size() + 1);
    engine::LogCapture log;
    PlayAMatch(c.ending, 40);
    ASSERT_EQ(records.size(), static_cast<size_t>(std::stoi(match)));
    const game::MatchRecord& record = records.back();
    EXPECT_EQ(record.frames, 30) << "the frames after the end are not the match's";
    EXPECT_NEAR(record.gameSeconds, 1.0f, 1e-4f);
    EXPECT_EQ(record.relives, 0) << "no match scene, no relives";
    EXPECT_EQ(record.conversions, 0);
    // Both matches pay 40 and both records must say 40, so the figure covers one match and not the
    // sum of the run.
    EXPECT_EQ(record.goldPaid, 40);
    EXPECT_EQ(log.Contains("the player's crowd was taken in match " + match), c.deathLogged);
    EXPECT_FALSE(engine::Application::quitRequested()) << "no match count asked for: the run plays on";
    Send(MsgType::GameRestart);
    EXPECT_EQ(records.size(), static_cast<size_t>(std::stoi(match))) << "leaving again reports nothing";
  }
}

TEST_F(MatchReporterOutcome, TheRunEndsOnceTheMatchesAskedForAreOver) {
  // One match ends normally and the other by the player's death, which shows that both endings
  // count towards the two asked for; the quit request comes with the second.
  reporter->matchesToPlay = 2;
  PlayAMatch(MsgType::GameEnd, 0);
  EXPECT_FALSE(engine::Application::quitRequested());
  PlayAMatch(MsgType::LocalPlayerDie, 0);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(reporter->matchesPlayed(), 2);
}

}  // namespace
