#include "game/ui/CrowdColour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Each of the game's crowd colours, dark to light, gets an outline far from it in brightness.
TEST(CrowdColour, EveryCrowdColourGetsAnOutlineThatSetsItOff) {
  for (const char* html :
       {"#222255", "#332288", "#555555", "#882255", "#0072B2", "#D55E00", "#44AA99", "#BBBBBB", "#DDCC77", "#F0E442"}) {
    engine::Color c;
    ASSERT_TRUE(engine::Color::TryParseHtml(html, c));
    EXPECT_GT(std::fabs(Luminance(game::OutlineFor(c)) - Luminance(c)), 0.3f) << html;
  }
}

}  // namespace
