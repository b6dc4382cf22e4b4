#include "game/movement/AutoPilot.h"

#include <gtest/gtest.h>

#include "game/match/MatchFixture.h"

namespace {

using match_test::MatchWorld;

class AutoPilotTest : public MatchWorld {
 protected:
  // Frames over `seconds` of fighting in which the bot's steering changed.
  int TurnsOver(float reactionTime, float seconds) {
    Fighting();
    auto* pilot = input->gameObject().AddComponent<game::AutoPilot>();
    pilot->reactionTime = reactionTime;
    pilot->competitors = []() -> game::Competitors& { return game::PlayerManager::Instance(); };
    engine::Vector3 last = input->Forward();
    int turns = 0;
    for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
      Frames(1);
      if ((input->Forward() - last).sqrMagnitude() > 0) ++turns;
      last = input->Forward();
    }
    return turns;
  }
};

// Walking to a wander spot, the heading drifts every frame as the leader moves; a person's
// reaction time holds each choice until the next.
TEST_F(AutoPilotTest, TheHeadingIsChosenOnlyOncePerReactionTime) {
  EXPECT_GT(TurnsOver(0, 3), 60) << "without a reaction time the bot re-aims every frame";
  Fresh();
  const int held = TurnsOver(0.25f, 3);
  EXPECT_GE(held, 1) << "the bot steers";
  EXPECT_LE(held, 13) << "at most one new heading per 0.25 s";
}

// Added without being told who plays, the bot keeps its hands off the drag.
TEST_F(AutoPilotTest, ABotNotToldWhoPlaysNeverSteers) {
  Fighting();
  auto* pilot = input->gameObject().AddComponent<game::AutoPilot>();
  const engine::Vector3 before = input->Forward();
  Frames(30);
  EXPECT_EQ(input->Forward(), before);
  pilot->competitors = []() -> game::Competitors& { return game::PlayerManager::Instance(); };
  Frames(30);
  EXPECT_NE(input->Forward(), before) << "told, it steers in the same fight";
}

}  // namespace
