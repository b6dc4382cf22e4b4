/*
 * Steps particle systems through time and checks how many particles live, where they are and how
 * they look. MakeBurst() sets up the common case, a single burst at time 0. Time moves either
 * through Runtime::Step(), which runs the scene, or through Simulate() on one system. Appearance
 * is read from the instances that a DrawList builds for a camera, so no window is needed.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// The system starts playing when it is added, but nothing is emitted before the first step, so
// settings made here and by the caller still apply to the burst.
ParticleSystem* MakeBurst(int count, float lifetime = 1) {
  SceneObject* o = SceneObject::Create("burst");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main().startLifetime = lifetime;
  ps->main().duration = 0.5f;
  ps->emission().bursts = {{0, count}};
  return ps;
}

TEST(ParticleSystem, ABurstPlaysOnActivationAndEndsWhenItsParticlesDie) {
  ParticleSystem* ps = MakeBurst(12, 1.0f);
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  EXPECT_EQ(ps->particleCount(), 0) << "emission happens in the simulation step";
  // The steps reach 0.1, 0.6 and 1.05 seconds. That lies first inside the cycle of 0.5, then past
  // it with the particles still alive, then past their lifetime of 1.
  Runtime::Step(0.1f);
  EXPECT_EQ(ps->particleCount(), 12);
  Runtime::Step(0.5f);
  EXPECT_FALSE(ps->isEmitting()) << "a cycle of 0.5 s without looping is over";
  EXPECT_TRUE(ps->isPlaying()) << "while its particles live";
  EXPECT_EQ(ps->particleCount(), 12);
  Runtime::Step(0.45f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // A pooled effect shown again starts over.
  ps->gameObject().SetActive(false);
  ps->gameObject().SetActive(true);
  Runtime::Step(0.1f);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST(ParticleSystem, StartColourAppliesToParticlesEmittedAfterItIsSet) {
  ParticleSystem* ps = MakeBurst(5);
  // As an effect pool does: activate, then tint before the first simulation step.
  ps->main().startColor = Color::red();
  Runtime::Step(0.1f);
  ps->main().startColor = Color::blue();
  // Emit adds its particles at once, in the colour set at that moment. The 5 from the burst keep
  // the red they were born with, which makes 8 in total.
  ps->Emit(3);

  Screen::SetSize(540, 960);
  SceneObject* camObject = SceneObject::Create("camera");
  camObject->transform().set_position({0, 0, -5});
  Camera* cam = camObject->AddComponent<Camera>();
  DrawList list;
  list.Build(*cam);
  ASSERT_EQ(list.batches().size(), 1u) << "one system, one draw";
  ASSERT_EQ(list.instances().size(), 8u);
  int red = 0, blue = 0;
  for (const InstanceData& d : list.instances()) {
    // Each comparison adds 1 when it holds, so these count exact colour matches.
    red += d.color == Color::red();
    blue += d.color == Color::blue();
  }
  EXPECT_EQ(red, 5);
  EXPECT_EQ(blue, 3);
}

TEST(ParticleSystem, RateLoopAndLimitCountParticlesExactly) {
  struct Case {
    float rate;
    bool loop;
    int maxParticles;
    float seconds;
    int expected;
  } cases[] = {
      {20, false, 1000, 0.5f, 10},  // rate over the whole cycle
      {20, false, 1000, 2.0f, 20},  // the cycle ends at 1 s
      {20, true, 1000, 2.0f, 40},   // looping keeps emitting
      {20, true, 15, 2.0f, 15},     // never more than the limit alive
  };
  for (const Case& c : cases) {
    SceneObject* o = SceneObject::Create("rate");
    auto* ps = o->AddComponent<ParticleSystem>();
    // A lifetime of 100 outlasts the longest case, so no particle dies and the count equals the
    // number emitted.
    ps->main().startLifetime = 100;
    ps->main().loop = c.loop;
    ps->main().maxParticles = c.maxParticles;
    ps->emission().rateOverTime = c.rate;
    // Steps of 0.05 s at a rate of 20 give one particle per step: 0.5 s is 10 steps and 10
    // particles.
    for (int i = 0; i < static_cast<int>(c.seconds * 20); ++i) ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " loop " << c.loop << " for " << c.seconds;
  }
}

TEST(ParticleSystem, LocalParticlesFollowTheirObjectAndWorldOnesStayBehind) {
  for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
    ParticleSystem* ps = MakeBurst(4);
    ps->main().simulationSpace = space;
    ps->main().startSpeed = 0;
    // With no speed and no radius the particles stay at the point of emission, so the centre of
    // the bounds shows directly whether the move by 10 carried them along.
    ps->shape().radius = 0;
    ps->Simulate(0.1f);
    ps->transform().set_position({10, 0, 0});
    Bounds b = ps->bounds();
    EXPECT_NEAR(b.center.x, space == ParticleSimulationSpace::Local ? 10.0f : 0.0f, 1e-4f);
  }
}

TEST(ParticleSystem, SizeAndAlphaFollowTheirCurvesOverLife) {
  ParticleSystem* ps = MakeBurst(1, 2.0f);
  ps->main().startSize = 2;
  ps->main().startSpeed = 0;
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  ps->alphaOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  ps->Simulate(1.0f);  // emitted at the start of the step, so half its life gone at the end
  // At 1.5 of 2 seconds both curves have dropped to 0.25, so the size is 2 * 0.25 = 0.5 and the
  // alpha 0.25.
  ps->Simulate(0.5f);  // 3/4 of its life

  Screen::SetSize(540, 960);
  SceneObject* camObject = SceneObject::Create("camera");
  camObject->transform().set_position({0, 0, -5});
  DrawList list;
  list.Build(*camObject->AddComponent<Camera>());
  ASSERT_EQ(list.instances().size(), 1u);
  const InstanceData& d = list.instances()[0];
  // The length of the transformed x axis is the drawn size, whichever way the sprite is turned.
  EXPECT_NEAR(d.model.MultiplyVector({1, 0, 0}).magnitude(), 2 * 0.25f, 1e-4f);
  EXPECT_NEAR(d.color.a, 0.25f, 1e-4f);
}

}  // namespace
