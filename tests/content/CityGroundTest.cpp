#include "content/city/CityGround.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/arena/ArenaData.h"
#include "content/city/CityPalette.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Vector3;

// One block in the middle of a square ground: a street runs along each of its sides, and the
// four corners of the ground are intersections.
content::ArenaData Town() {
  content::ArenaData town;
  town.groundMin = {-25, -25};
  town.groundMax = {25, 25};
  town.areas.push_back({"Block", 5, {-15, -15}, {15, 15}});
  return town;
}

TEST(CityGround, EveryStreetHasACentreLineAlongItAndNoMarkingLiesOnTheBlockOrInAnIntersection) {
  std::shared_ptr<engine::Mesh> ground = content::CityGround::Surface(Town());
  std::vector<Vector3> marks;
  for (size_t i = 0; i < ground->vertices().size(); ++i) {
    if (ground->colors()[i] == content::CityPalette::kMarking) marks.push_back(ground->vertices()[i]);
  }
  ASSERT_FALSE(marks.empty());
  for (float centre : {-20.0f, 20.0f}) {
    // Dash ends down the street at x = centre, and across at z = centre.
    std::set<float> down, across;
    for (Vector3 m : marks) {
      if (std::abs(std::abs(m.x - centre) - 0.1f) < 1e-3f) down.insert(m.z);
      if (std::abs(std::abs(m.z - centre) - 0.1f) < 1e-3f) across.insert(m.x);
    }
    EXPECT_GE(down.size(), 8u) << "the street at x " << centre;
    EXPECT_GE(across.size(), 8u) << "the street at z " << centre;
  }
  for (Vector3 m : marks) {
    EXPECT_FALSE(std::abs(m.x) < 15 && std::abs(m.z) < 15) << "on the block at " << m.x << "," << m.z;
    EXPECT_FALSE(std::abs(m.x) > 15 && std::abs(m.z) > 15) << "in an intersection at " << m.x << "," << m.z;
  }
}

}  // namespace
