#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "city/CrowdColours.h"
#include "engine/prefs/ScratchDirectory.h"

namespace {

const std::filesystem::path kAssets = THRONG_SOURCE_ASSETS;
constexpr int kPlayerResID = 1;  // the player's skin in the game scene's data
// Through one faded surface (a fifth of the building's pale colour over the leader) the shirt
// lies about 45 off its own shades; through the two or three stacked faces of a building's walls,
// windows and roof it is out of reach even at 70.
constexpr float kThroughOneSurface = 60;  // 0..255
constexpr int kLeaderPixels = 40;         // a good part of a lone leader's shirt at the follow camera's distance
constexpr float kBehind = 2;              // m from the building's far wall: on its pavement, well in its shadow

// The game's assets, with the player's spawn moved to just behind the tallest building as the
// follow camera sees it (the camera looks north, along +z, from above).
std::filesystem::path AssetsWithLeaderBehindTallestBuilding(const ScratchDirectory& scratch) {
  std::filesystem::path root = scratch / "assets";
  std::filesystem::create_directories(root / "arena");
  for (const auto& entry : std::filesystem::directory_iterator(kAssets)) {
    if (entry.path().filename() != "arena")
      std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
  }
  std::ifstream in(kAssets / "arena" / "arena.json");
  nlohmann::json arena = nlohmann::json::parse(in);
  const nlohmann::json* tallest = nullptr;
  for (const auto& b : arena["buildings"]) {
    if (!tallest || b["size"][1].get<float>() > (*tallest)["size"][1].get<float>()) tallest = &b;
  }
  EXPECT_NE(tallest, nullptr);
  if (!tallest) return root;
  float x = (*tallest)["position"][0].get<float>();
  float z = (*tallest)["position"][2].get<float>() + (*tallest)["size"][2].get<float>() * 0.5f + kBehind;
  arena["player"]["position"] = {x, 0, z};
  ScratchDirectory::Write(root / "arena" / "arena.json", arena.dump());
  return root;
}

TEST(CityWindow, TheLeaderShowsThroughTheTallestBuildingInFrontOfIt) {
  ScratchDirectory scratch;
  app::Options options;
  // Past the start-up loading screen (no interstitial after it) and well past
  // the fade's 0.27 s.
  options.frames = 195;
  options.ads = "none";
  options.seed = 1;
  options.screenshot = (scratch / "shot.png").string();
  options.dataDir = (scratch / "data").string();
  options.assetsDir = AssetsWithLeaderBehindTallestBuilding(scratch).string();
  ASSERT_EQ(app::RunGame(options, "throng"), 0);

  Screenshot shot = LoadScreenshot(options.screenshot);
  ASSERT_EQ(shot.width, options.windowWidth);
  const CrowdColour* player = nullptr;
  std::vector<CrowdColour> palette = CrowdPalette(kAssets / "scenes" / "Game.json");
  for (const CrowdColour& c : palette) {
    if (c.id == kPlayerResID) player = &c;
  }
  ASSERT_NE(player, nullptr);
  // The follow camera keeps the leader in the middle of the view.
  int seen = CountPixels(shot, *player, 0.4f, 0.4f, 0.6f, 0.6f, kThroughOneSurface);
  int clear = CountPixels(shot, *player, 0.4f, 0.4f, 0.6f, 0.6f);
  EXPECT_GE(seen, kLeaderPixels) << "the leader is lost behind the faded building (" << clear
                                 << " pixels of its own colour)";
}

}  // namespace
