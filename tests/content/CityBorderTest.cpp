/*
 * Lays out the border for an arena together with the outskirts derived from it, then checks where
 * the pieces stand, which kind stands where and how closely they follow one another. The
 * parameterised tests run once for each entry of kShippedArenas, while the last test builds a
 * small arena by hand so that its result can be worked out on paper. A piece with alongX set runs
 * along x on the south or north side; otherwise it runs along z on the west or east side, and both
 * the helper and the tests swap axes accordingly.
 */
#include "content/city/CityBorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ShippedArena.h"
#include "content/arena/ArenaLoader.h"
#include "content/city/CityOutskirts.h"

namespace {

using content::BorderPiece;
using content::CityBorder;
using Kind = BorderPiece::Kind;

// The border must hold round every arena a player can choose.
class ShippedCityBorder : public ::testing::TestWithParam<const char*> {
 protected:
  static content::ArenaData Arena() { return ShippedArena(GetParam()); }
};

// Whether the outskirts have a block standing on the ground's edge right across from `p`.
bool BlockAcross(const content::ArenaData& outskirts, const BorderPiece& p) {
  // Areas are flat, so their y holds the world's z. The piece's middle must lie strictly between
  // the block's ends along the side and within 1.5 of its extent across it. For a block from (-2,
  // 20) to (2, 30), a piece along x passes with x between -2 and 2 and z between 18.5 and 31.5.
  return std::any_of(outskirts.areas.begin(), outskirts.areas.end(), [&](const content::ArenaArea& a) {
    float t = p.alongX ? p.base.x : p.base.z, across = p.alongX ? p.base.z : p.base.x;
    float lo = p.alongX ? a.min.x : a.min.y, hi = p.alongX ? a.max.x : a.max.y;
    float nearLo = p.alongX ? a.min.y : a.min.x, nearHi = p.alongX ? a.max.y : a.max.x;
    return t > lo && t < hi && across > nearLo - 1.5f && across < nearHi + 1.5f;
  });
}

TEST_P(ShippedCityBorder, EveryStreetLeavingTheArenaIsClosedAndEveryBlockFrontPlanted) {
  const content::ArenaData arena = Arena();
  const content::ArenaData outskirts = content::CityOutskirts::Layout(arena);
  const std::vector<BorderPiece> pieces = CityBorder::Layout(arena, outskirts);
  ASSERT_FALSE(pieces.empty());
  int barriers = 0, planters = 0;
  for (const BorderPiece& p : pieces) {
    // Outside the ground, in a band just past its edge: nothing stands where anyone walks.
    float x = std::abs(p.base.x), z = std::abs(p.base.z), edge = arena.groundMax.x;
    // The larger coordinate tells how far out the piece is, whichever side it stands on. This
    // takes the ground to be a square centred on the origin, as the edge comes from groundMax.x
    // alone.
    float out = std::max(x, z) - edge;
    EXPECT_NEAR(out, CityBorder::kSetOff + CityBorder::kDepth * 0.5f, 0.01f) << p.base.x << ", " << p.base.z;
    bool block = BlockAcross(outskirts, p);
    if (p.kind == Kind::Barrier) {
      ++barriers;
      EXPECT_FALSE(block) << "a barrier in front of a block at " << p.base.x << ", " << p.base.z;
    } else {
      // Bollards land in this branch too: they need a block behind them like planters, but do not
      // add to the planter count.
      planters += p.kind == Kind::Planter;
      EXPECT_TRUE(block) << "a planter across a street at " << p.base.x << ", " << p.base.z;
    }
  }
  EXPECT_GT(barriers, 0);
  EXPECT_GT(planters, 0);
  EXPECT_EQ(CityBorder::Layout(arena, outskirts).size(), pieces.size()) << "the same every time";
}

TEST_P(ShippedCityBorder, TheBorderRunsUnbrokenRoundTheGround) {
  const content::ArenaData arena = Arena();
  const std::vector<BorderPiece> pieces = CityBorder::Layout(arena, content::CityOutskirts::Layout(arena));
  const float lo = arena.groundMin.x, hi = arena.groundMax.x;
  // Each side: the stretches its pieces cover, in order along it.
  const std::pair<const char*, bool> sides[] = {{"south", true}, {"north", true}, {"west", false}, {"east", false}};
  for (int s = 0; s < 4; ++s) {
    std::vector<std::pair<float, float>> spans;
    for (const BorderPiece& p : pieces) {
      float across = p.alongX ? p.base.z : p.base.x;
      // Even entries of sides are the negative side of their axis and odd ones the positive, so a
      // reordered table would break this test. For s = 1, north, a piece counts if it runs along x
      // and its z is above 0.
      bool onSide = p.alongX == sides[s].second && (s % 2 == 0 ? across < 0 : across > 0);
      float t = p.alongX ? p.base.x : p.base.z;
      if (onSide) spans.emplace_back(t - p.length * 0.5f, t + p.length * 0.5f);
    }
    ASSERT_FALSE(spans.empty()) << sides[s].first;
    std::sort(spans.begin(), spans.end());
    EXPECT_LE(spans.front().first, lo + 0.01f) << sides[s].first << " starts short of its corner";
    EXPECT_GE(spans.back().second, hi - 0.01f) << sides[s].first << " ends short of its corner";
    // Starting from 0 means that overlapping neighbours, whose difference is negative, count as no
    // gap.
    float widest = 0;
    for (size_t i = 1; i < spans.size(); ++i) widest = std::max(widest, spans[i].first - spans[i - 1].second);
    // A bollard's gap either side is all: nowhere looks wide enough to walk through.
    EXPECT_LT(widest, CityBorder::kPlanterGap * 0.5f) << sides[s].first;
  }
}

TEST_P(ShippedCityBorder, WithoutOutskirtsEveryStreetEndsInBarriers) {
  content::ArenaData arena = Arena();
  // Without rings the outskirts have no areas, so no side has a block to plant in front of.
  arena.view.outskirtRings = 0;
  for (const BorderPiece& p : CityBorder::Layout(arena, content::CityOutskirts::Layout(arena)))
    EXPECT_EQ(p.kind, Kind::Barrier);
}

INSTANTIATE_TEST_SUITE_P(Arenas, ShippedCityBorder, ::testing::ValuesIn(kShippedArenas));

}  // namespace

namespace {

TEST(CityBorder, ABlockWithRoomForOnePlanterGetsOneInItsMiddle) {
  content::ArenaData arena;
  arena.groundMin = {-20, -20};
  arena.groundMax = {20, 20};
  content::ArenaData outskirts;
  outskirts.areas.push_back({"Narrow", 5, {-2, 20}, {2, 30}});  // 4 m of the north side
  int planters = 0;
  for (const BorderPiece& p : CityBorder::Layout(arena, outskirts)) {
    // Barriers close the rest of the ground's edge and are skipped, which leaves the pieces in
    // front of the block.
    if (p.kind == Kind::Barrier) continue;
    EXPECT_EQ(p.kind, Kind::Planter) << "no bollard without a second planter";
    EXPECT_NEAR(p.base.x, 0, 0.01f);
    ++planters;
  }
  EXPECT_EQ(planters, 1);
}

}  // namespace
