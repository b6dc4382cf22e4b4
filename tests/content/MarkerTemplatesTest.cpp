/*
 * Compares the marker outlines with one another and checks how match slots map to shapes. Each
 * outline is reduced to a corner count and a rounded signed area, and a set of these pairs exposes
 * two shapes that would look alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "content/effects/MarkerTemplates.h"

namespace {

using game::MarkerShape;

// Corners and area (to two decimals) of each outline: two shapes that agree on both would look alike.
std::pair<size_t, int> Signature(MarkerShape shape) {
  std::vector<engine::Vector2> outline = content::MarkerOutline(shape);
  float twiceArea = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const engine::Vector2& a = outline[i];
    // The modulo joins the last corner back to the first, closing the polygon.
    const engine::Vector2& b = outline[(i + 1) % outline.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  // The cross products sum to twice the area, so 50 scales it to hundredths: a unit square sums to
  // 2 and yields 100. Clockwise corners would give a negative number.
  return {outline.size(), static_cast<int>(std::lround(twiceArea * 50))};
}

TEST(MarkerTemplates, EveryShapeHasAnOutlineOfItsOwnAroundItsCentre) {
  std::set<std::pair<size_t, int>> seen;
  for (int i = 0; i < game::kMarkerShapeCount; ++i) {
    auto shape = static_cast<MarkerShape>(i);
    SCOPED_TRACE(i);
    std::pair<size_t, int> signature = Signature(shape);
    EXPECT_GE(signature.first, 3u);
    EXPECT_GT(signature.second, 0) << "counter-clockwise, so a fan from the centre faces up";
    for (const engine::Vector2& p : content::MarkerOutline(shape)) {
      EXPECT_LE(std::hypot(p.x, p.y), 1.15f) << "about the same size as the others";
    }
    // The ring shares the circle's outline; its hole tells it apart.
    if (shape != MarkerShape::Ring) {
      EXPECT_TRUE(seen.insert(signature).second) << "looks like another shape";
    }
  }
}

TEST(MarkerTemplates, EverySlotOfAMatchGetsADifferentShape) {
  std::set<MarkerShape> shapes;
  // Slots -1 to 7 are nine values, so nine distinct shapes mean no repeats.
  for (int slot = -1; slot < 8; ++slot) shapes.insert(game::MarkerShapeFor(slot));
  EXPECT_EQ(shapes.size(), 9u);
  EXPECT_EQ(game::MarkerShapeFor(-1), MarkerShape::Circle) << "the player";
}

}  // namespace
