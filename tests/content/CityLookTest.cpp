#include "content/city/CityLook.h"

#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"

namespace {

// Far streets fade out into a haze of the sky's own colour, so the city has no edge to see.
TEST(CityLook, TheDistanceFadesIntoAHazeOfTheSkysColour) {
  using engine::RenderSettings;
  RenderSettings::fog = false;
  content::CityLook::ApplyAtmosphere();
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, RenderSettings::skyColor);
  EXPECT_GT(RenderSettings::fogStartDistance, 0);
  EXPECT_LT(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
}

}  // namespace
