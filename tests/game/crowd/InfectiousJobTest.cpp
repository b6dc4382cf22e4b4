#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "game/crowd/InfectiousJob.h"

using game::Info;

namespace {

struct Pairs {
  std::vector<int> first, second;
  bool operator==(const Pairs&) const = default;
  friend void PrintTo(const Pairs& p, std::ostream* os) {
    for (size_t k = 0; k < p.first.size(); ++k) *os << "(" << p.first[k] << "," << p.second[k] << ")";
  }
};

Pairs Pairing(std::vector<Info> infos, float cd, float time, float range, bool grid) {
  Pairs out;
  game::ContactGrid scratch;
  game::InfectiousJob job{&infos, &out.first, &out.second, &scratch, cd, time, range};
  if (grid) {
    job.Execute();
  } else {
    job.ExecuteQuadratic();
  }
  return out;
}

Info Body(int id, float x, float z, int layer, float lastTime = -100) {
  return Info{{x, z}, 1.0f, layer, id, lastTime, -1};
}

TEST(InfectiousJob, PairsFirstEligiblePartnerInSnapshotOrder) {
  // 0 touches 1 (same layer: never), 2 and 3: 2 wins as the first eligible one. 1 then takes 3,
  // and 4 finds everyone near it taken.
  std::vector<Info> infos = {Body(0, 0, 0, 21), Body(1, 0.1f, 0, 21), Body(2, 0.5f, 0, 22), Body(3, 0.2f, 0, 23),
                             Body(4, 0.9f, 0, 20)};
  Pairs expected{{0, 1}, {2, 3}};
  EXPECT_EQ(Pairing(infos, 1, 10, 1, false), expected);
  EXPECT_EQ(Pairing(infos, 1, 10, 1, true), expected);
}

TEST(InfectiousJob, CooldownComparisonsDifferForTheTwoPartners) {
  // time 10, cd 2: a body that last touched at 8 ends its cooldown exactly now. It may start a
  // pair (first partner) but may not be chosen as a second one.
  std::vector<Info> asFirst = {Body(0, 0, 0, 21, 8), Body(1, 0.5f, 0, 22)};
  EXPECT_EQ(Pairing(asFirst, 2, 10, 1, false), (Pairs{{0}, {1}}));
  std::vector<Info> asSecond = {Body(0, 0, 0, 21), Body(1, 0.5f, 0, 22, 8)};
  EXPECT_EQ(Pairing(asSecond, 2, 10, 1, false), (Pairs{}));
  for (auto* infos : {&asFirst, &asSecond})
    EXPECT_EQ(Pairing(*infos, 2, 10, 1, true), Pairing(*infos, 2, 10, 1, false));
}

TEST(InfectiousJob, OutOfRangeSameLayerAndBadInputNeverPair) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Info> infos = {Body(0, 0, 0, 21), Body(1, 1.0f, 0, 22),  // exactly at range: not in contact
                             Body(2, nan, 0, 22), Body(3, 1e30f, 1e30f, 22), Body(4, 0, 0, 21)};
  for (bool grid : {false, true}) {
    EXPECT_EQ(Pairing(infos, 1, 10, 1, grid), (Pairs{})) << grid;
    EXPECT_EQ(Pairing(infos, 1, 10, 0, grid), (Pairs{})) << grid;
    EXPECT_EQ(Pairing(infos, 1, 10, -5, grid), (Pairs{})) << grid;
  }
}

// A body exactly on the grid's far corner once fell one cell past the buffers (seen in real matches).
TEST(InfectiousJob, BodiesOnTheGridsFarEdgeStayInsideIt) {
  const float edges[] = {8.4806042f, 1.0f, 3.0f, 100.0f, 1e-3f, 123456.7f};
  for (float edge : edges) {
    std::vector<std::vector<Info>> snapshots = {
        {Body(0, 0, 0, 21), Body(1, edge, edge, 22)},
        {Body(0, 0, 0, 21), Body(1, edge, edge, 22), Body(2, edge, 0, 23), Body(3, edge - 0.5f, edge - 0.5f, 24)}};
    for (const auto& infos : snapshots) {
      EXPECT_EQ(Pairing(infos, 1, 10, 1, true), Pairing(infos, 1, 10, 1, false)) << edge;
    }
  }
}

// Random snapshots of every shape the game produces: spread-out people, tight crowds, bodies
// whose cooldowns end exactly at, just before and just after the batch time.
TEST(InfectiousJob, GridPassMatchesTheFullScanOnRandomSnapshots) {
  engine::Rng rng(12345);
  const float cd = 0.5f, time = 20.0f;
  const float cooldowns[] = {-100.0f, time - cd, time - cd + 0.01f, time - cd - 0.01f, time};
  for (int round = 0; round < 300; ++round) {
    int n = rng.Range(0, 400);
    float spread = rng.Range(0.5f, 120.0f);
    int clusters = rng.Range(1, 10);
    float range = rng.Range(0.2f, 3.0f);
    std::vector<engine::Vector2> centres;
    for (int c = 0; c < clusters; ++c) centres.push_back({rng.Range(-spread, spread), rng.Range(-spread, spread)});
    std::vector<Info> infos;
    for (int i = 0; i < n; ++i) {
      int c = rng.Range(0, clusters);
      float tight = rng.value() < 0.5f ? 0.5f : spread;
      Info info = Body(i, centres[size_t(c)].x + rng.Range(-tight, tight),
                       centres[size_t(c)].y + rng.Range(-tight, tight), 20 + rng.Range(0, c + 2));
      info.lastTime = cooldowns[rng.Range(0, 5)];
      infos.push_back(info);
    }
    ASSERT_EQ(Pairing(infos, cd, time, range, true), Pairing(infos, cd, time, range, false)) << "round " << round;
  }
}

}  // namespace
