#include "game/app/MatchReporter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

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

}  // namespace
