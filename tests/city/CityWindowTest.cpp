#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "city/CrowdColours.h"
#include "engine/prefs/ScratchDirectory.h"

namespace {

const std::filesystem::path kAssets = THRONG_SOURCE_ASSETS;
constexpr int kPlayerResID = 1;      // the player's skin in the game scene's data
constexpr int kVisiblePixels = 150;  // a few characters' worth at the follow camera's distance

TEST(CityWindow, MatchShowsFourCrowdColoursAndThePlayersCrowdInTheMiddle) {
  ScratchDirectory scratch;
  app::Options options;
  options.frames = 240;
  // Nobody steers: the player's crowd stays at its spawn in the middle while the robots, who
  // start round the plaza, roam into view, so the frame does not hang on the bot's choices.
  options.seed = 4;  // a seed whose robots gather round the player by frame 240
  // No start-up interstitial: the loading screen gives way to the city as soon as it is loaded.
  options.ads = "none";
  options.screenshot = (scratch / "shot.png").string();
  options.dataDir = (scratch / "data").string();
  options.assetsDir = kAssets.string();
  ASSERT_EQ(app::RunGame(options, "throng"), 0);

  Screenshot shot = LoadScreenshot(options.screenshot);
  ASSERT_EQ(shot.width, options.windowWidth);
  ASSERT_EQ(shot.height, options.windowHeight);
  std::vector<CrowdColour> palette = CrowdPalette(kAssets / "scenes" / "Game.json");
  ASSERT_FALSE(palette.empty());

  int distinct = 0;
  std::ostringstream seen;
  for (const CrowdColour& c : palette) {
    int n = CountPixels(shot, c);
    seen << ' ' << c.id << ':' << n;
    if (n >= kVisiblePixels) ++distinct;
    if (c.id == kPlayerResID) {
      EXPECT_GE(CountPixels(shot, c, 0.3f, 0.3f, 0.7f, 0.7f), kVisiblePixels)
          << "the player's crowd is not in the middle";
    }
  }
  EXPECT_GE(distinct, 4) << "pixels per resource colour:" << seen.str();
}

}  // namespace
