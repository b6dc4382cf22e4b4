#include "content/arena/ArenaTiling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "ShippedArena.h"
#include "content/arena/ArenaWriter.h"
#include "engine/math/Quaternion.h"

namespace {

using content::ArenaData;

float GroundArea(const ArenaData& a) { return (a.groundMax.x - a.groundMin.x) * (a.groundMax.y - a.groundMin.y); }

float People(const ArenaData& a) {
  float sum = 0;
  for (const content::ArenaSpawner& s : a.spawners) sum += static_cast<float>(s.maxNum);
  return sum;
}

bool Inside(engine::Vector3 p, const content::ArenaBuilding& b) {
  return std::abs(p.x - b.position.x) < b.size.x * 0.5f && std::abs(p.z - b.position.z) < b.size.z * 0.5f;
}

TEST(ArenaTiling, TheShippedBigCityIsTheToolsOutputForTheCity) {
  std::ifstream in(ShippedArenaFile("large"), std::ios::binary);
  std::ostringstream shipped;
  shipped << in.rdbuf();
  // Regenerate with: throng-arena --tiles 2 --name "Big City" assets/arena/arena.json assets/arena/large.json
  EXPECT_EQ(shipped.str(), content::ArenaWriter::ToJson(content::TileArena(ShippedArena(), {2, "Big City"})));
}

TEST(ArenaTiling, CopiesContinueTheStreetGridAtTheCitysDensity) {
  const ArenaData city = ShippedArena();
  for (int tiles : {1, 2, 3}) {
    SCOPED_TRACE(tiles);
    const ArenaData big = content::TileArena(city, {tiles, ""});
    const auto copies = static_cast<size_t>(tiles * tiles);
    EXPECT_EQ(big.areas.size(), copies * city.areas.size());
    EXPECT_EQ(big.buildings.size(), copies * city.buildings.size());
    EXPECT_EQ(big.robots.size(), copies * city.robots.size());
    // Block starts along x, one pitch apart with no gap between copies, and the ground's edge streets
    // as wide as the city's, so the scenery's rings of blocks follow on.
    std::set<float> starts;
    for (const content::ArenaArea& a : big.areas) starts.insert(a.min.x);
    ASSERT_EQ(starts.size(), static_cast<size_t>(5 * tiles));
    for (auto it = std::next(starts.begin()); it != starts.end(); ++it)
      EXPECT_FLOAT_EQ(*it - *std::prev(it), city.view.blockPitch);
    EXPECT_FLOAT_EQ(*starts.begin() - big.groundMin.x, city.areas.front().min.x - city.groundMin.x);
    // People per square metre of ground as in the city; a copy of the start's spawner adds a little.
    const float density = People(big) / GroundArea(big), cityDensity = People(city) / GroundArea(city);
    EXPECT_GE(density, cityDensity * 0.99f);
    EXPECT_LE(density, cityDensity * (tiles == 1 ? 1.0f : 1.2f));
    // The player starts in the middle, in the open, with people to meet; no building stands on another.
    EXPECT_FLOAT_EQ(big.player.position.x, (big.groundMin.x + big.groundMax.x) * 0.5f);
    EXPECT_TRUE(std::none_of(big.buildings.begin(), big.buildings.end(),
                             [&](const content::ArenaBuilding& b) { return Inside(big.player.position, b); }));
    EXPECT_TRUE(std::any_of(big.spawners.begin(), big.spawners.end(), [&](const content::ArenaSpawner& s) {
      return engine::Vector3::Distance(s.spawn.position, big.player.position) < 5;
    }));
    std::set<std::string> names;
    for (const content::ArenaBuilding& b : big.buildings) EXPECT_TRUE(names.insert(b.name).second) << b.name;
  }
}

TEST(ArenaTiling, TheFirstRobotsStartInDifferentCopiesFacingThePlayer) {
  const ArenaData big = content::TileArena(ShippedArena(), {2, ""});
  std::set<std::pair<bool, bool>> quarters;
  for (size_t i = 0; i < 4; ++i) quarters.insert({big.robots[i].position.x > 0, big.robots[i].position.z > 0});
  EXPECT_EQ(quarters.size(), 4u);
  for (const content::ArenaPose& r : big.robots) {
    engine::Vector3 facing = engine::Quaternion::Euler(r.angle) * engine::Vector3::forward();
    EXPECT_GT(engine::Vector3::Dot(facing, (big.player.position - r.position).normalized()), 0.999f);
  }
}

}  // namespace
