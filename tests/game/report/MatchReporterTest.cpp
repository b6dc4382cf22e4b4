#include "game/report/MatchReporter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "game/crowd/RoleControl.h"
#include "game/match/MatchFixture.h"

using game::MsgType;

namespace {

class MatchReporterTest : public match_test::MatchWorld {
 protected:
  // The report of the match, once the player has left it; `atEnd` looks at the roster before that.
  std::optional<game::MatchRecord> PlayedOut(const std::function<void()>& during, const std::function<void()>& atEnd) {
    std::optional<game::MatchRecord> report;
    auto* reporter = engine::SceneObject::Create("reporter")->AddComponent<game::MatchReporter>();
    reporter->onMatchEnd = [&](const game::MatchRecord& r) { report = r; };
    Fighting(1);
    during();
    Frames(40);
    EXPECT_EQ(scene->State(), game::SceneState::Complate);
    atEnd();
    Send(MsgType::GameRestart);
    return report;
  }
};

// The end screen pays by the ranking at the end, also to a player who waited on the death screen:
// the report must carry that ranking, not the one at the death.
TEST_F(MatchReporterTest, APlayerWhoWaitedOnTheDeathScreenIsReportedAtTheFinalRanking) {
  std::string leader;
  int playerRank = 0;
  auto report = PlayedOut(
      [this] {
        Frames(2);
        Player()->control->Destroy();
        Kill(Player(), Robot(0));
        Frames(2);
        Robot(2)->control->AddMenber(40, "run");  // overtakes everyone after the death
      },
      [&] {
        leader = Robot(2)->Name();
        playerRank = Player()->Rank();
      });
  ASSERT_TRUE(report);
  ASSERT_FALSE(report->ranking.empty());
  EXPECT_EQ(report->ranking.front().name, leader);
  for (const auto& entry : report->ranking) {
    if (!entry.self) continue;
    EXPECT_EQ(entry.state, "Dead");
    EXPECT_EQ(entry.rank, playerRank) << "the rank the end screen paid";
  }
}

// Leaving from the death screen at once: the report counts the match until the death and ranks the
// standing after it, the player's crowd gone, though the match last recounted before it.
TEST_F(MatchReporterTest, ALeaveFromTheDeathScreenIsReportedAsTheMatchStoodAfterTheDeath) {
  std::optional<game::MatchRecord> report;
  auto* reporter = engine::SceneObject::Create("reporter")->AddComponent<game::MatchReporter>();
  reporter->onMatchEnd = [&](const game::MatchRecord& r) { report = r; };
  Fighting();
  Player()->control->AddMenber(20, "run");
  Frames(3);
  Roster().RecountRank();
  ASSERT_EQ(Player()->Rank(), 1);
  scene->nextRankRefreshTime = engine::Time::time() + 60;
  Player()->control->Destroy();
  Kill(Player(), Robot(0));
  Frames(30);  // the player looks at the death screen for a second
  Send(MsgType::GameRestart);
  ASSERT_TRUE(report);
  EXPECT_LT(report->frames, 10) << "counted until the death, not while the screen was up";
  ASSERT_FALSE(report->ranking.empty());
  EXPECT_TRUE(report->ranking.back().self) << "the player, without a crowd, ranks last";
  EXPECT_EQ(report->ranking.back().state, "Dead");
}

}  // namespace
