#include "content/effects/BuffEffects.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/boosts/MagneticBuff.h"
#include "game/boosts/SpeedBuff.h"
#include "game/presentation/EffectGenerator.h"

namespace {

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
