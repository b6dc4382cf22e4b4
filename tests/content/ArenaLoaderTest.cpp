/*
 * Checks how arena JSON becomes ArenaData. A small inline arena with faulty list entries shows
 * that those entries are logged and dropped while the rest loads. A table of short texts shows
 * that a fault in the file's fixed sections makes Parse return nothing and put the reason in the
 * caller's error string. The last test reads the arena from the source assets through LoadFile and
 * holds it to minimum sizes, counts and spread.
 */
#include "content/arena/ArenaLoader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavArea.h"

using content::ArenaData;
using content::ArenaLoader;

namespace {

const char* kMinimal = R"({
  "ground": {"min": [-10, -10], "max": [10, 10]},
  "player": {"position": [0, 0, 0]},
  "robotWander": {"center": [0, 0, 0], "size": [20, 1, 20]},
  "buildings": [
    {"name": "Good", "position": [5, 0, 5], "size": [2, 8, 2], "layer": 10},
    {"name": "Flat", "position": [5, 0, -5], "size": [2, 0, 2]},
    {"name": "Late", "position": [-5, 0, 5], "size": [2, 3, 2], "color": [0.5, 0.5, 0.5]}
  ],
  "areas": [
    {"name": "ThinX", "area": 5, "min": [1, 1], "max": [1, 4]},
    {"name": "ThinZ", "area": 5, "min": [1, 1], "max": [4, 1]},
    {"name": "Block", "area": 5, "min": [1, 1], "max": [4, 4]}
  ],
  "spawners": [
    {"name": "S", "position": [1, 0, 1], "wander": {"center": [0, 0, 0], "size": [4, 1, 4]}, "bornInterval": 0}
  ]
})";

// EXPECT is used because a fatal gtest assertion cannot stand in a function that returns a value.
// A failed load therefore comes back empty, and the caller must assert on the result before
// reading it.
std::optional<ArenaData> ShippedArena() {
  std::string error;
  auto data = ArenaLoader::LoadFile(std::filesystem::path(THRONG_SOURCE_ASSETS) / "arena" / "arena.json", error);
  EXPECT_TRUE(data) << error;
  return data;
}

}  // namespace

TEST(ArenaLoader, BrokenEntriesAreLoggedAndLeftOutTheRestLoads) {
  engine::LogCapture log;
  std::string error;
  auto data = ArenaLoader::Parse(kMinimal, "minimal", error);
  ASSERT_TRUE(data) << error;
  ASSERT_EQ(data->buildings.size(), 2u);
  EXPECT_EQ(data->buildings[0].name, "Good");
  EXPECT_EQ(data->buildings[0].layer, 10);
  EXPECT_EQ(data->buildings[1].name, "Late");
  EXPECT_EQ(data->buildings[1].layer, 9) << "the default layer";
  EXPECT_TRUE(data->spawners.empty());
  ASSERT_EQ(data->areas.size(), 1u) << "an area must have room along both sides";
  EXPECT_EQ(data->areas[0].name, "Block");
  // The index counts entries as written in the file, so Flat is buildings[1] in the message
  // although buildings[1] in the loaded data is Late.
  EXPECT_TRUE(log.Contains("minimal: buildings[1].size must be > 0 on every side; the entry is left out"));
  EXPECT_TRUE(log.Contains("minimal: spawners[0].bornInterval must be > 0; the entry is left out"));
}

TEST(ArenaLoader, BrokenFilesFailWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "t is not a JSON object"},
      {"[1, 2]", "t is not a JSON object"},
      {R"({"player": {"position": [0,0,0]}})", "t: arena.ground must be an object"},
      {R"({"ground": {"min": [0, 0], "max": [0, 5]}})", "t: ground: min must be below max"},
      {R"({"ground": {"min": [-1, -1], "max": [1, 1], "area": 0}})", "t: ground.area must be 1..15"},
      {R"({"ground": {"min": [-1, -1], "max": [1, 1]}, "player": {"position": [0, 0]}})",
       "t: player.position must be a list of 3 numbers"},
      {R"({"ground": {"min": [-1, -1], "max": [1, 1]}, "nav": {"vertsPerPoly": 9}})",
       "t: nav.vertsPerPoly must be 3..6"},
      {R"({"ground": {"min": [-1, -1], "max": [1, 1]}, "view": {"clearRadius": -1}})",
       "t: view: clearRadius and memberSpacing must be >= 0"},
      {R"({"ground": {"min": [-1, -1], "max": [1, 1]}, "view": {"outskirtRings": 7}})",
       "t: view.outskirtRings must be 0..6"},
      {R"({"ground": {"min": [-1, -1], "max": [1, 1]}, "view": {"blockPitch": 20, "blockSize": 24}})",
       "t: view: blockSize must be 0..blockPitch"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case keeps an earlier reason from passing for this one.
    std::string error;
    EXPECT_FALSE(ArenaLoader::Parse(c.text, "t", error)) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
  std::string error;
  EXPECT_FALSE(ArenaLoader::LoadFile("/nonexistent/arena.json", error));
  EXPECT_EQ(error, "cannot read the arena file /nonexistent/arena.json");
}

TEST(ArenaLoader, ShippedArenaIsACityBigEnoughForNineCrowds) {
  auto data = ShippedArena();
  ASSERT_TRUE(data);
  EXPECT_GE(data->groundMax.x - data->groundMin.x, 160);
  EXPECT_GE(data->groundMax.y - data->groundMin.y, 160);
  EXPECT_EQ(data->groundArea, 4) << "streets are the robots' default area";
  EXPECT_GE(data->robots.size(), 9u);
  EXPECT_GE(data->spawners.size(), 9u);
  EXPECT_GE(data->buildings.size(), 20u);
  bool low = false, tall = false;
  for (const auto& b : data->buildings) {
    EXPECT_TRUE(b.layer == 9 || b.layer == 10) << b.name;
    (b.layer == 9 ? low : tall) = true;
  }
  EXPECT_TRUE(low && tall);
  // Gathers the distinct codes of the listed areas; 4 must be absent because it is the ground's
  // own code.
  std::set<int> codes;
  for (const auto& a : data->areas) codes.insert(a.area);
  EXPECT_GE(codes.size(), 2u) << "pavements, plazas and parks besides the streets";
  EXPECT_EQ(codes.count(4), 0u);
  // Spawners spread over the map: some in every quarter.
  int quarters[4] = {};
  for (const auto& s : data->spawners) {
    // Numbers the quarters 0 to 3 by the signs of x and z: (10, -10) gives 1, (-10, 10) gives 2
    // and (10, 10) gives 3. A coordinate of exactly 0 counts with the negative side.
    ++quarters[(s.spawn.position.x > 0 ? 1 : 0) + (s.spawn.position.z > 0 ? 2 : 0)];
    EXPECT_GT(s.maxNum, 0) << s.name;
    EXPECT_GT(s.bornInterval, 0) << s.name;
  }
  for (int q : quarters) EXPECT_GE(q, 2);
}
