/*
 * Checks the colour distance DeltaE2000 against reference values, then checks that it is zero for
 * equal colours, the same in both orders and within a set range for one pair of game colours.
 */
#include "engine/math/ColorDifference.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorDifference, DeltaE2000MatchesPublishedPairs) {
  // Pairs from the CIEDE2000 paper's test data (Sharma, Wu and Dalal 2005).
  struct Case {
    engine::Lab p, q;
    double expected;
  };
  const Case cases[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
                        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                        {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373}};
  // The expected values carry four decimals, so the tolerance matches their last digit.
  for (const Case& c : cases) EXPECT_NEAR(engine::DeltaE2000(c.p, c.q), c.expected, 1e-4);
}

TEST(ColorDifference, SameColoursAreZeroApartAndOrderDoesNotMatter) {
  // Channels are bytes scaled to 0..1: 0xD5 is 213, and 213 / 255 is about 0.835.
  const engine::Color classic(0xD5 / 255.0f, 0x5E / 255.0f, 0, 1), ember(0xE6 / 255.0f, 0x9F / 255.0f, 0, 1);
  EXPECT_EQ(engine::DeltaE2000(classic, classic), 0);
  EXPECT_NEAR(engine::DeltaE2000(classic, ember), engine::DeltaE2000(ember, classic), 1e-9);
  EXPECT_GT(engine::DeltaE2000(classic, ember), 15) << "measurably apart";
  EXPECT_LT(engine::DeltaE2000(classic, ember), 30) << "but not at a glance";
}

}  // namespace
