/*
 * Checks how a wheel sector is read from its '#'-separated text and how weights turn into odds and
 * draws. The parsing tests fix the fallback for each missing or unreadable part. The drawing tests
 * compare Odds with expected percentages, then count many seeded draws against them, so a failure
 * can be repeated.
 */
#include "game/ui/WheelSector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::WheelSector;

namespace {

std::vector<WheelSector> Sectors(const std::vector<std::string>& texts) {
  std::vector<WheelSector> out;
  for (const auto& t : texts) out.push_back(WheelSector::Parse(t));
  return out;
}

// The prize's name is a source text the catalogues translate; a type that credits nothing has none.
TEST(WheelSector, NamesThePrizeByItsType) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {{"金币#50#0", "Gold"}, {"加速#1#1", "Speed boost"}, {"磁力#2#2", "Magnet boost"}, {"钻石#1#3", ""}};
  for (const Case& c : cases) EXPECT_EQ(WheelSector::Parse(c.text).Name(), c.name) << c.text;
}

// A weight that is missing or unreadable becomes 1 and a negative one 0, while an unreadable
// picture becomes -1. The amount stays text, so "abc" is kept as it is.
TEST(WheelSector, ReadsTypeAmountPictureAndAnOptionalWeight) {
  struct Case {
    const char* text;
    const char* type;
    const char* amount;
    int picture;
    int weight;
  } cases[] = {
      {"金币#50#0", "金币", "50", 0, 1},      {"磁力#2#2#15", "磁力", "2", 2, 15},     {"加速#1#x", "加速", "1", -1, 1},
      {"金币#abc#1#-3", "金币", "abc", 1, 0}, {"金币#50#0#heavy", "金币", "50", 0, 1}, {"", "", "", -1, 1},
  };
  for (const Case& c : cases) {
    WheelSector s = WheelSector::Parse(c.text);
    EXPECT_EQ(s.type, c.type) << c.text;
    EXPECT_EQ(s.amount, c.amount) << c.text;
    EXPECT_EQ(s.picture, c.picture) << c.text;
    EXPECT_EQ(s.weight, c.weight) << c.text;
  }
  // The second argument is the result for text that is not wholly a number, so "" with 7 gives 7.
  EXPECT_EQ(WheelSector::ParseInt("50", 0), 50);
  EXPECT_EQ(WheelSector::ParseInt("50x", 0), 0) << "trailing text is not a number";
  EXPECT_EQ(WheelSector::ParseInt("", 7), 7);
}

TEST(WheelSector, ALargeSeededSampleStopsAtEachSectorAsOftenAsItsWeightSays) {
  // The eight weights add up to 100, so each sector's odds in percent equal its weight.
  std::vector<WheelSector> sectors = Sectors({"金币#50#0#24", "加速#1#1#16", "金币#100#0#16", "磁力#1#2#16",
                                              "金币#200#3#8", "加速#2#1#8", "金币#500#3#2", "磁力#2#2#10"});
  std::vector<float> odds = WheelSector::Odds(sectors, 8);
  EXPECT_EQ(odds, (std::vector<float>{24, 16, 16, 16, 8, 8, 2, 10}));
  engine::Rng rng(20260314);
  constexpr int draws = 200000;
  std::vector<int> hits(8, 0);
  for (int i = 0; i < draws; ++i) ++hits[static_cast<size_t>(WheelSector::Draw(sectors, 8, rng))];
  for (size_t i = 0; i < hits.size(); ++i) {
    // Three standard deviations of a share near 25 % over this many draws are about 0.3 points.
    EXPECT_NEAR(100.0 * hits[i] / draws, odds[i], 0.4) << "sector " << i;
  }
}

TEST(WheelSector, OnlyTheWheelsSectorsCountAndAWheelWithoutWeightsIsFair) {
  engine::Rng rng(7);
  std::vector<WheelSector> sectors = Sectors({"a#1#0#0", "b#1#0#0", "c#1#0#0", "d#1#0#0", "e#1#0#50"});
  // The four sectors that count all weigh 0, so they share the wheel evenly at 25 % each. The 50
  // of the fifth must not enter the sum.
  EXPECT_EQ(WheelSector::Odds(sectors, 4), (std::vector<float>{25, 25, 25, 25}))
      << "the fifth text has no sector on a wheel of four";
  std::vector<int> hits(4, 0);
  for (int i = 0; i < 40000; ++i) {
    int s = WheelSector::Draw(sectors, 4, rng);
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 4);
    ++hits[static_cast<size_t>(s)];
  }
  // One percent of 40000 draws is 400, so dividing by 400 turns hits into percent: 10000 hits give
  // 25.
  for (int h : hits) EXPECT_NEAR(h / 400.0, 25, 1.0);
  EXPECT_EQ(WheelSector::Draw({}, 8, rng), 0) << "an empty list still gives a sector to stop at";
}

}  // namespace
