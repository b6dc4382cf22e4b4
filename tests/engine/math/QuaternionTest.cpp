/*
 * Checks the rotation conventions and edge cases of Quaternion by turning known vectors and
 * comparing the results. Most comparisons allow a small tolerance, because the angles pass through
 * trigonometric functions in float. Angles are in degrees.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, EulerFollowsYUpForwardZConventions) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}},    // yaw right
      {{0, -90, 0}, {-1, 0, 0}},  // yaw left
      {{0, 180, 0}, {0, 0, -1}},  // turn round
      {{90, 0, 0}, {0, -1, 0}},   // a positive x angle turns forward downwards
      {{-30, 0, 0}, {0, 0.5f, 0.8660254f}},
      {{0, 0, 90}, {0, 0, 1}},  // roll leaves forward alone
  };
  // Turning the forward vector shows the yaw and pitch signs directly. An x angle of -30 raises it
  // to (0, sin 30, cos 30), which is (0, 0.5, 0.866).
  for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * Vector3::forward(), c.forward);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 40, 50);
  // A product applies its rightmost factor to the vector first, so z comes last in the expression
  // although it acts first. The three angles differ, so a wrong order shows up in the result.
  Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(50, Vector3::forward());
  ExpectNear(q * Vector3(0.3f, -0.2f, 0.9f), manual * Vector3(0.3f, -0.2f, 0.9f));
}

TEST(Quaternion, EulerAnglesRoundTripIncludingGimbalLock) {
  Vector3 cases[] = {{10, 20, 30}, {350, 5, 270}, {45, 135, 0}, {90, 30, 0}, {270, 60, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    // Compares the rotations, not the angles. At an x of 90 or 270, y and z turn about the same
    // line, and different triples describe the same rotation.
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
  Vector3 dir = Vector3(1, 0, 1).normalized();
  Quaternion q = Quaternion::LookRotation(dir);
  ExpectNear(q * Vector3::forward(), dir);
  ExpectNear(q * Vector3::up(), Vector3::up());
  // (1, 0, 1) lies halfway between forward and right, hence a yaw of 45.
  EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngleAndLandsExactly) {
  Quaternion from = Quaternion::identity();
  Quaternion to = Quaternion::Euler(0, 90, 0);
  Quaternion step = Quaternion::RotateTowards(from, to, 30);
  EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
  EXPECT_NEAR(step.eulerAngles().y, 30.0f, 1e-2f);
  // A limit of 120 exceeds the 90 degrees that remain, so the result is the target itself.
  EXPECT_EQ(Quaternion::RotateTowards(from, to, 120), to);
  EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
}

}  // namespace
