/*
 * Checks how badges are moved so that they keep a gap from occupied areas and stay on the screen.
 * A test sets the screen and gap with Reset, marks areas with Keep and then asks Clear how far a
 * badge must move. Clear also remembers where it put a badge, so later calls on the same object
 * avoid it. Rectangles are x, y, width and height, with y growing upwards.
 */
#include "game/ui/BadgeSpacing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Axis = game::BadgeSpacing::Axis;
using engine::Rect;

constexpr Rect kScreen{0, 0, 540, 960};
constexpr float kGap = 4;

TEST(BadgeSpacing, ABadgeMovesTheLeastAlongItsAxisToClearWhatIsKept) {
  struct Case {
    const char* what;
    Rect kept;
    Rect badge;
    Axis axis;
    float move;
  };
  // In the second case the badge's top is at 730 and must come down to 696, a move of -34; going
  // up would put it at 964, above the screen. In the sideways case, left takes 84 and right 164,
  // so left wins.
  const Case cases[] = {
      {"clear already", {0, 700, 200, 260}, {0, 400, 60, 40}, Axis::Y, 0},
      {"down, past the board's lower edge", {0, 700, 200, 260}, {0, 690, 60, 40}, Axis::Y, 700 - kGap - 730},
      {"down, the only way that stays on the screen", {0, 700, 200, 260}, {0, 930, 60, 40}, Axis::Y, 700 - kGap - 970},
      {"sideways along the top", {180, 880, 180, 80}, {200, 880, 60, 40}, Axis::X, 180 - kGap - 260},
      {"a gap too close counts as touching", {0, 700, 200, 260}, {0, 658, 60, 40}, Axis::Y, 700 - kGap - 698},
      {"on either side", {62, 0, 100, 40}, {0, 0, 60, 40}, Axis::X, 162 + kGap},
      {"onto the screen, off a badge past its right edge", {566, 0, 34, 40}, {510, 0, 60, 40}, Axis::X, 540 - 570},
      {"onto the screen, off a badge past its left edge", {-60, 0, 34, 40}, {-30, 0, 60, 40}, Axis::X, 30},
  };
  for (const Case& c : cases) {
    game::BadgeSpacing room;
    room.Reset(kScreen, kGap);
    room.Keep(c.kept);
    engine::Vector2 moved = room.Clear(c.badge, c.axis);
    EXPECT_NEAR(c.axis == Axis::X ? moved.x : moved.y, c.move, 0.05f) << c.what;
    EXPECT_EQ(c.axis == Axis::X ? moved.y : moved.x, 0) << c.what << ": only along its axis";
  }
}

TEST(BadgeSpacing, StackedBadgesSpreadAlongTheEdgeOneAfterAnother) {
  game::BadgeSpacing room;
  room.Reset(kScreen, kGap);
  const Rect badge{480, 460, 60, 40};
  // Declarators run in order, so each call sees the badges placed before it. The first takes 460
  // to 500, which leaves 504 above and 416 below, 44 away either way.
  float first = room.Clear(badge, Axis::Y).y, second = room.Clear(badge, Axis::Y).y,
        third = room.Clear(badge, Axis::Y).y;
  EXPECT_EQ(first, 0);
  EXPECT_NEAR(std::abs(second), 40 + kGap, 0.05f);
  EXPECT_NEAR(std::abs(third), 40 + kGap, 0.05f);
  EXPECT_NE(second, third) << "one above, one below the first";
}

TEST(BadgeSpacing, ABadgeStaysOnTheScreenAndStaysPutWhenNoPlaceIsFree) {
  game::BadgeSpacing room;
  room.Reset(kScreen, kGap);
  room.Keep({0, 900, 200, 60});
  // Moving up would leave the screen: it goes down instead.
  EXPECT_NEAR(room.Clear({0, 920, 60, 40}, Axis::Y).y, 900 - kGap - 960, 0.05f);

  game::BadgeSpacing full;
  full.Reset(kScreen, kGap);
  // Rows start 64 apart; the fourth would be free.
  full.Keep({0, 0, 186, 960});
  // Rows start at x 0, 64 and 128, all within 186 plus the gap. One at 192 would be clear, but the
  // search stops after three and returns no move.
  EXPECT_EQ(full.Clear({0, 500, 60, 40}, Axis::Y, 1), engine::Vector2(0, 0)) << "three rows of the edge are taken";
}

TEST(BadgeSpacing, AFullEdgeGetsASecondRowInwards) {
  game::BadgeSpacing room;
  room.Reset(kScreen, kGap);
  room.Keep({0, 0, 540, 40});  // the bottom row, wall to wall
  // The last argument is the direction inwards, here up. The row is 40 high plus a gap of 4, so
  // the next one starts at 44.
  engine::Vector2 moved = room.Clear({240, 0, 60, 40}, Axis::X, 1);
  EXPECT_NEAR(moved.y, 40 + kGap, 0.05f) << "one row up";
  EXPECT_NEAR(moved.x, 0, 0.05f) << "and where it wanted to be along the edge";
  EXPECT_EQ(room.Clear({240, 0, 60, 40}, Axis::X).y, 0) << "without a way inwards it stays in its row";
}

}  // namespace
