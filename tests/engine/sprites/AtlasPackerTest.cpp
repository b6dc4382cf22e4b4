/*
 * Runs PackAtlas on a table of rectangle lists and checks rules that a valid layout keeps rather
 * than exact positions: the page count, which rectangles are left out, and the spacing inside a
 * page. Each row gives the sizes, page size, padding and expected page count, and one
 * parameterised test checks them all.
 */
#include "engine/sprites/AtlasPacker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct PackCase {
  std::string name;
  std::vector<AtlasSize> sizes;
  int pageSize;
  int padding;
  int expectedPages;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

std::vector<AtlasSize> Repeat(AtlasSize s, int n) { return std::vector<AtlasSize>(static_cast<size_t>(n), s); }

class PackAtlasCases : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackAtlasCases, RectanglesStayApartByTwiceThePaddingAndInsideTheirPage) {
  const PackCase& c = GetParam();
  AtlasLayout layout = PackAtlas(c.sizes, c.pageSize, c.padding);
  // Fatal, since the loop uses one index for both lists.
  ASSERT_EQ(layout.placements.size(), c.sizes.size());
  EXPECT_EQ(static_cast<int>(layout.pages.size()), c.expectedPages);
  for (size_t i = 0; i < c.sizes.size(); ++i) {
    const AtlasPlacement& a = layout.placements[i];
    // Padding counts on both sides: 252 + 2 * 2 = 256 just fits a 256 page, while 255 + 2 * 1 =
    // 257 does not and must get a negative page.
    bool fits = c.sizes[i].width + 2 * c.padding <= c.pageSize && c.sizes[i].height + 2 * c.padding <= c.pageSize;
    ASSERT_EQ(a.page >= 0, fits) << "rectangle " << i;
    if (a.page < 0) continue;
    const AtlasSize& page = layout.pages[static_cast<size_t>(a.page)];
    EXPECT_GE(a.x, c.padding);
    EXPECT_GE(a.y, c.padding);
    EXPECT_LE(a.x + c.sizes[i].width + c.padding, page.width) << "rectangle " << i;
    EXPECT_LE(a.y + c.sizes[i].height + c.padding, page.height) << "rectangle " << i;
    EXPECT_LE(page.width, c.pageSize);
    EXPECT_LE(page.height, c.pageSize);
    for (size_t j = 0; j < i; ++j) {
      const AtlasPlacement& b = layout.placements[j];
      // Also skips rectangles that were left out, whose page is negative.
      if (b.page != a.page) continue;
      // Each rectangle grown by its padding must not overlap another grown one.
      bool apart = a.x + c.sizes[i].width + c.padding <= b.x - c.padding ||
                   b.x + c.sizes[j].width + c.padding <= a.x - c.padding ||
                   a.y + c.sizes[i].height + c.padding <= b.y - c.padding ||
                   b.y + c.sizes[j].height + c.padding <= a.y - c.padding;
      EXPECT_TRUE(apart) << "rectangles " << j << " and " << i << " on page " << a.page;
    }
  }
}

// With padding 2 an icon takes 60 + 4 = 64, so a 256 page holds 4 x 4 = 16 and the 17th opens
// another. Forty 17 by 9 rectangles cover 6120 pixels, more than the 4096 of a 64 page, hence two.
// With padding 6 an 8 by 8 takes 20 each way, six to a row, so thirty need five rows and fit in
// 128.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PackAtlasCases,
    ::testing::Values(PackCase{"Nothing", {}, 256, 2, 0}, PackCase{"OneIcon", {{64, 64}}, 256, 2, 1},
                      PackCase{"IconsFillOnePage", Repeat({60, 60}, 16), 256, 2, 1},
                      PackCase{"OneMoreIconOpensASecondPage", Repeat({60, 60}, 17), 256, 2, 2},
                      PackCase{"MixedPanelsAndIcons",
                               {{96, 96}, {64, 64}, {96, 72}, {80, 40}, {40, 40}, {64, 28}, {128, 128}, {3, 200}},
                               256,
                               2,
                               1},
                      PackCase{"ExactlyAPageWithItsPadding", {{252, 252}, {10, 10}}, 256, 2, 2},
                      PackCase{"TooLargeIsLeftOutOthersPlaced", {{300, 10}, {20, 20}, {10, 255}}, 256, 1, 1},
                      PackCase{"NoPaddingStillDisjoint", Repeat({17, 9}, 40), 64, 0, 2},
                      PackCase{"WidePadding", Repeat({8, 8}, 30), 128, 6, 1}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return info.param.name; });

}  // namespace
