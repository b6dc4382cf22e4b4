/*
 * Checks the scenery that CityOutskirts::Layout builds round an arena: how far its ground reaches,
 * that blocks lie on all four sides, and that buildings stay on those blocks and off the arena.
 * The main test runs for each shipped arena and the last one covers an arena with no rings. Ground
 * and areas are flat rectangles whose y is the world's z.
 */
#include "content/city/CityOutskirts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShippedArena.h"
#include "content/arena/ArenaLoader.h"

namespace {

content::ArenaData Arena() { return ShippedArena(); }

// The scenery must surround every arena a player can choose.
class ShippedOutskirts : public ::testing::TestWithParam<const char*> {};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: a block
// starting at x = 25 may touch a ground ending there.
bool Overlap(engine::Vector2 lo, engine::Vector2 hi, engine::Vector2 otherLo, engine::Vector2 otherHi) {
  return lo.x < otherHi.x && hi.x > otherLo.x && lo.y < otherHi.y && hi.y > otherLo.y;
}

TEST_P(ShippedOutskirts, RingsOfBlocksSurroundTheGroundWithBuildingsOnThemAndNoneOnTheArena) {
  content::ArenaData arena = ShippedArena(GetParam());
  ASSERT_GT(arena.view.outskirtRings, 0);
  content::ArenaData out = content::CityOutskirts::Layout(arena);
  const float reach = arena.view.blockPitch * static_cast<float>(arena.view.outskirtRings);
  EXPECT_EQ(out.groundMin.x, arena.groundMin.x - reach);
  EXPECT_EQ(out.groundMax.y, arena.groundMax.y + reach);
  ASSERT_FALSE(out.areas.empty());
  ASSERT_FALSE(out.buildings.empty());
  // Every side gets blocks, right up to the arena's border street.
  int west = 0, east = 0, south = 0, north = 0;
  for (const content::ArenaArea& a : out.areas) {
    EXPECT_FALSE(Overlap(a.min, a.max, arena.groundMin, arena.groundMax)) << a.min.x << "," << a.min.y;
    // Each comparison adds 0 or 1. A block beyond a corner counts for both of its sides.
    west += a.max.x <= arena.groundMin.x;
    east += a.min.x >= arena.groundMax.x;
    south += a.max.y <= arena.groundMin.y;
    north += a.min.y >= arena.groundMax.y;
  }
  EXPECT_GT(west, 0);
  EXPECT_GT(east, 0);
  EXPECT_GT(south, 0);
  EXPECT_GT(north, 0);
  for (const content::ArenaBuilding& b : out.buildings) {
    // The position is the middle of the building, so half the size goes either way; x and z give
    // the footprint and the height plays no part.
    engine::Vector2 lo(b.position.x - b.size.x * 0.5f, b.position.z - b.size.z * 0.5f);
    engine::Vector2 hi(b.position.x + b.size.x * 0.5f, b.position.z + b.size.z * 0.5f);
    EXPECT_FALSE(Overlap(lo, hi, arena.groundMin, arena.groundMax)) << b.name;
    bool onABlock = false;
    for (const content::ArenaArea& a : out.areas) {
      // The whole footprint must fit on a single block; one that straddles two blocks fails even
      // if both ends are on pavement.
      onABlock |= lo.x >= a.min.x && hi.x <= a.max.x && lo.y >= a.min.y && hi.y <= a.max.y;
    }
    EXPECT_TRUE(onABlock) << b.name << " stands in a street";
    EXPECT_TRUE(b.layer == 9 || b.layer == 10) << b.name << " must fade like the arena's buildings";
  }
  EXPECT_EQ(content::CityOutskirts::Layout(arena).buildings.size(), out.buildings.size()) << "the same every time";
}

INSTANTIATE_TEST_SUITE_P(Arenas, ShippedOutskirts, ::testing::ValuesIn(kShippedArenas));

TEST(CityOutskirts, NoRingsMeanNoScenery) {
  content::ArenaData arena = Arena();
  arena.view.outskirtRings = 0;
  content::ArenaData out = content::CityOutskirts::Layout(arena);
  EXPECT_TRUE(out.areas.empty());
  EXPECT_TRUE(out.buildings.empty());
}

}  // namespace
