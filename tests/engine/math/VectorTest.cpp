/*
 * Checks vector helpers at the points where rounding, sign or zero length matter: stepping towards
 * a target, signed angles and normalizing. Angles are in degrees.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector.h"

using engine::Vector2;
using engine::Vector3;

namespace {

TEST(Vector3, MoveTowardsNeverOvershoots) {
  // The target is 5 away, so a step of 10 stops on it. A step of 1 covers a fifth of the way and
  // gives (0.6, 0, 0.8).
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 0, 4}, 10), Vector3(3, 0, 4));
  Vector3 step = Vector3::MoveTowards({0, 0, 0}, {3, 0, 4}, 1);
  EXPECT_NEAR(step.x, 0.6f, 1e-6f);
  EXPECT_NEAR(step.z, 0.8f, 1e-6f);
  EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), Vector3(1, 1, 1));
}

TEST(Vector3, SignedAngleAboutUpIsPositiveTurningRight) {
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-3f);
  // A zero vector has no direction; the angle is defined as 0 instead of NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::forward()), 0.0f);
}

// Screen drags map to directions on the floor: the angle of a drag from screen-up, signed so
// that a drag to the right turns the leader right.
TEST(Vector2, SignedAngleOfScreenDrags) {
  struct Case {
    Vector2 drag;
    float degreesFromUp;
  } cases[] = {{{0, 1}, 0}, {{1, 0}, -90}, {{-1, 0}, 90}, {{1, 1}, -45}, {{0, -1}, 180}};
  for (const Case& c : cases) {
    float a = Vector2::SignedAngle(Vector2::up(), c.drag);
    // A half turn may come out as 180 or -180, so the size is compared for every case and the sign
    // only for the others.
    EXPECT_NEAR(std::fabs(a), std::fabs(c.degreesFromUp), 1e-3f);
    if (c.degreesFromUp != 180) {
      EXPECT_NEAR(a, c.degreesFromUp, 1e-3f);
    }
  }
}

TEST(Vector3, NormalizedOfTinyVectorIsZero) {
  // A length of 1e-7 counts as zero, which avoids dividing by a tiny number.
  EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
  EXPECT_NEAR(Vector3(0, 3, 4).normalized().magnitude(), 1.0f, 1e-6f);
}

}  // namespace
