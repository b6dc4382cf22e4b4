/*
 * Checks the authored scene and arena JSON against each other with plain arithmetic, without
 * starting the engine. The match settings give the protection time, robot speed and robot count;
 * the arena gives the positions those are judged by.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path kAssets = THRONG_SOURCE_ASSETS;

nlohmann::json Read(const std::filesystem::path& file) {
  std::ifstream in(kAssets / file);
  return nlohmann::json::parse(in);
}

// Ground distance: x and z count, and the height at index 1 is left out.
double Distance(const nlohmann::json& a, const nlohmann::json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

// A newcomer's first seconds as authored: protected for a short while, neutral people at hand and
// no rival within a few seconds' run. (Measured over many seeds by tools/first-match.sh.)
TEST(FairStart, ThePlayerStartsProtectedBesideNeutralPeopleAndFarFromEveryRival) {
  nlohmann::json config = Read("scenes/Game.json")["gameConfig"];
  nlohmann::json arena = Read("arena/arena.json");
  const nlohmann::json& player = arena["player"]["position"];

  const double protect = config["playerProtectTime"].get<double>();
  EXPECT_GE(protect, 3) << "long enough to look round and steer";
  EXPECT_LE(protect, 8) << "short enough to stay a start";

  const double robotSpeed = config["robotSpeed"].get<double>();
  const int robots = config["robotNum"].get<int>();
  // Asserted first because the loop indexes one arena slot for each robot.
  ASSERT_GE(static_cast<int>(arena["robots"].size()), robots);
  for (int slot = 0; slot < robots; ++slot) {
    const double d = Distance(arena["robots"][slot]["position"], player);
    // At speed 5 and 4 seconds of protection, a slot must lie at least 20 units away.
    EXPECT_GE(d / robotSpeed, protect) << "robot slot " << slot << " reaches the player before its protection ends";
  }

  // With no spawners this stays infinite and the check fails.
  double nearest = INFINITY;
  for (const auto& spawner : arena["spawners"]) nearest = std::min(nearest, Distance(spawner["position"], player));
  EXPECT_LE(nearest, 5) << "neutral people are born within reach of the player's spawn";
}

}  // namespace
