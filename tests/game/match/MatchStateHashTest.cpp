#include "game/match/MatchStateHash.h"

#include <gtest/gtest.h>

#include <functional>

#include "MatchFixture.h"

using match_test::MatchWorld;

namespace {

class MatchStateHashTest : public MatchWorld {};

// A recording replays by comparing these hashes: any competitor's change of kills, crowd or place
// must show, and reading the hash must not disturb the match.
TEST_F(MatchStateHashTest, EveryCompetitorsKillsCrowdAndPlaceEnterTheHash) {
  Fighting();
  const uint64_t start = game::MatchStateHash();
  EXPECT_EQ(game::MatchStateHash(), start) << "hashing changes nothing";
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a robot's kill", [] { Robot(0)->SetKillCount(Robot(0)->KillCount() + 1); }},
      {"the player's kill", [] { Player()->SetKillCount(Player()->KillCount() + 1); }},
      {"a robot's crowd", [] { Robot(1)->control->AddMenber(2, "run"); }},
      {"a robot's place",
       [] {
         Robot(2)->control->transform().set_position({7, 0, 7});
       }},
  };
  uint64_t previous = start;
  for (const auto& [what, change] : changes) {
    change();
    const uint64_t now = game::MatchStateHash();
    EXPECT_NE(now, previous) << what;
    previous = now;
  }
}

}  // namespace
