#include "content/effects/BuffEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/boosts/MagneticBuff.h"
#include "game/boosts/SpeedBuff.h"
#include "game/presentation/EffectGenerator.h"

namespace {

// The area a flat mesh covers seen from above, each face counted by the side it shows: a face
// turned over or laid twice makes the total come out wrong.
float AreaFromAbove(const engine::Mesh& mesh) {
  const std::vector<engine::Vector3>& v = mesh.vertices();
  const std::vector<uint32_t>& t = mesh.triangles();
  float area = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const engine::Vector3 ab = v[t[i + 1]] - v[t[i]], ac = v[t[i + 2]] - v[t[i]];
    area += 0.5f * (ab.z * ac.x - ab.x * ac.z);
  }
  return area;
}

// The boosts show while they run: the speed keeps giving off sparks, the magnet marks how far it pulls.
TEST(BuffEffects, TheSpeedTrailKeepsSparkingAndTheMagnetRingIsAsWideAsItsPull) {
  auto* speed = engine::SceneObject::Create("SpeedBuff")->AddComponent<game::SpeedBuff>();
  auto* magnet = engine::SceneObject::Create("MagneticBuff")->AddComponent<game::MagneticBuff>();
  magnet->range = 7.5f;
  content::SetUpBuffEffects(*speed, *magnet);

  ASSERT_TRUE(speed->effectTemplate);
  auto* sparks = speed->effectTemplate->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_TRUE(sparks->main().loop);
  EXPECT_GT(sparks->emission().rateOverTime, 0);

  ASSERT_TRUE(magnet->effectTemplate);
  engine::Transform* reach = magnet->effectTemplate->transform().Find("Reach");
  ASSERT_NE(reach, nullptr);
  const engine::Bounds& ring = reach->gameObject().GetComponent<engine::MeshRenderer>()->mesh()->bounds();
  EXPECT_NEAR(ring.extents.x, 7.5f, 0.01f);
  EXPECT_NEAR(ring.extents.z, 7.5f, 0.01f);
  EXPECT_LT(ring.extents.y, 0.01f) << "flat on the floor";
  // The band from 7.05 to 7.5, drawn as a polygon of 64 sides, every face up.
  const float band = 64 * 0.5f * std::sin(2 * std::numbers::pi_v<float> / 64) * (7.5f * 7.5f - 7.05f * 7.05f);
  EXPECT_NEAR(AreaFromAbove(*reach->gameObject().GetComponent<engine::MeshRenderer>()->mesh()), band, 0.01f * band);
}

}  // namespace

namespace {

// The protected start shows round the leader, on the floor and outside the leader's capsule, so
// it marks the leader without covering it.
TEST(BuffEffects, TheShieldRingsTheLeaderOnTheFloorClearOfItsBody) {
  auto* generator = engine::SceneObject::Create("EffectGenerator")->AddComponent<game::EffectGenerator>();
  content::SetUpShieldEffect(*generator);
  ASSERT_TRUE(generator->shield);
  auto* sparks = generator->shield->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_TRUE(sparks->main().loop) << "shown for as long as the protection lasts";
  engine::Transform* edge = generator->shield->transform().Find("Edge");
  ASSERT_NE(edge, nullptr);
  const engine::Bounds& ring = edge->gameObject().GetComponent<engine::MeshRenderer>()->mesh()->bounds();
  EXPECT_GT(ring.extents.x, 1.3f) << "wider than the leader's capsule";
  EXPECT_LT(ring.extents.y, 0.01f) << "flat on the floor";
}

}  // namespace
