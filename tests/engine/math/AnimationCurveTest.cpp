#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

TEST(AnimationCurve, HeldAtTheEndKeys) {
  AnimationCurve curve({{0, 1, 0, 5}, {1, 3, 5, 0}});
  EXPECT_EQ(curve.Evaluate(-10), 1.0f);
  EXPECT_EQ(curve.Evaluate(0), 1.0f);
  EXPECT_EQ(curve.Evaluate(1), 3.0f);
  EXPECT_EQ(curve.Evaluate(42), 3.0f);
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f) << "NaN never reads past the keys";
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 3.0f);
}

TEST(AnimationCurve, CubicHermiteBetweenKeys) {
  // Flat tangents: smoothstep shape, value at the middle is the mean, a quarter in is 15.625%.
  AnimationCurve flat({{0, 0, 0, 0}, {2, 1, 0, 0}});
  EXPECT_NEAR(flat.Evaluate(1), 0.5f, 1e-6f);
  EXPECT_NEAR(flat.Evaluate(0.5f), 0.15625f, 1e-6f);
  // Tangents matching the chord give a straight line.
  AnimationCurve line = AnimationCurve::Linear(0, 0, 4, 2);
  for (float t : {0.5f, 1.0f, 2.5f, 3.9f}) EXPECT_NEAR(line.Evaluate(t), t / 2, 1e-5f);
  // Tangents are slopes per unit of time: key spacing scales their effect.
  AnimationCurve steep({{0, 0, 0, 1}, {10, 0, 1, 0}});
  EXPECT_NEAR(steep.Evaluate(5), 0.0f, 1e-5f);
  EXPECT_NEAR(steep.Evaluate(2.5f), 0.9375f, 1e-5f);
}

TEST(AnimationCurve, KeysSortedAndEmptyOrSingleKeyCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
  AnimationCurve single({{5, 7, 0, 0}});
  EXPECT_EQ(single.Evaluate(0), 7.0f);
  EXPECT_EQ(single.Evaluate(9), 7.0f);
  AnimationCurve unsorted({{1, 10, 0, 0}, {0, 0, 0, 0}});
  EXPECT_EQ(unsorted.keys().front().time, 0.0f);
  EXPECT_NEAR(unsorted.Evaluate(0.5f), 5.0f, 1e-5f);
}

}  // namespace
