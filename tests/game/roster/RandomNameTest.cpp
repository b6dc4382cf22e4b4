/*
 * Checks the fixed list of names and the random draw from it. The list holds five names twice, so
 * it has more entries than its 98 distinct names, and that smaller number is the limit for a draw
 * without repeats.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/roster/RandomName.h"

using game::RandomName;

namespace {

TEST(RandomName, ListHasTheDoubledNamesAndNinetyEightDistinct) {
  std::set<std::string_view> distinct(RandomName::allName.begin(), RandomName::allName.end());
  EXPECT_EQ(distinct.size(), 98u);
  for (const char* doubled : {"Yedda", "Mandy", "Sandy", "Bernard", "Winfred"}) {
    EXPECT_EQ(std::count(RandomName::allName.begin(), RandomName::allName.end(), doubled), 2) << doubled;
  }
  EXPECT_EQ(RandomName::allName.front(), "Nancy");
  EXPECT_EQ(RandomName::allName.back(), "ZeroEve");
}

TEST(RandomName, DrawsAreDistinctForEveryCountUpToTheWholeList) {
  // Fixed seeds make a failure repeatable. Of the counts, 0 must give an empty result and 98 must
  // use up all the distinct names, where a doubled entry would be most likely to show.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    for (int num : {0, 1, 8, 50, 98}) {
      auto names = RandomName::instance().GetRandomName(num);
      ASSERT_EQ(names.size(), size_t(num));
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), size_t(num)) << "seed " << seed;
    }
  }
}

TEST(RandomName, AskingForMoreThanExistGivesAllOfThemAndAnError) {
  engine::LogCapture log;
  auto names = RandomName::instance().GetRandomName(120);
  EXPECT_EQ(names.size(), 98u);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1u);
}

}  // namespace
