/*
 * Checks how effect copies are spawned, placed, tinted, timed out and handed out again. The
 * fixture registers a particle template, loads it into both effect slots of a generator and sets a
 * lifetime of 0.5 s. The tests call the static spawn functions with a node and a colour, then find
 * the copies as children of the node or of the generator. They move time on with Frames, 0.1 s a
 * step, so a copy's return can be placed between two frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/EffectGenerator.h"
#include "game/presentation/ParticleDestroySelf.h"

using engine::SceneObject;
using game::EffectGenerator;

namespace {

class Effects : public ::testing::Test {
 protected:
  // The static spawn functions are given no generator, yet they have to use this component's
  // templates; it must exist, with its fields filled by SetUp, before a test calls them.
  EffectGenerator* generator = SceneObject::Create("effects")->AddComponent<EffectGenerator>();
  SceneObject* node = SceneObject::Create("Bip001");
  void SetUp() override {
    engine::Resources::RegisterTemplate("Effect/TestBurst",
                                        [](SceneObject& r) { r.AddComponent<engine::ParticleSystem>(); });
    generator->infectEffect = engine::Resources::Load("Effect/TestBurst");
    generator->numEffect = engine::Resources::Load("Effect/TestBurst");
    generator->_infectTime = 0.5f;
    // A position away from the origin, so a copy that was merely left at its parent's origin would
    // fail the check of where it was spawned.
    node->transform().set_position({3, 1, 2});
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Step(0.1f);
  }
};

TEST_F(Effects, BoundEffectsFollowTheirNodeAndUnboundOnesStayWhereSpawned) {
  EffectGenerator::GenInfectEffect(node->transform(), engine::Color::red());
  EffectGenerator::GenNumEffect(node->transform(), engine::Color::blue());
  ASSERT_EQ(node->transform().childCount(), 1);
  SceneObject& bound = node->transform().GetChild(0)->gameObject();
  ASSERT_EQ(generator->transform().childCount(), 1);
  SceneObject& unbound = generator->transform().GetChild(0)->gameObject();
  // Moving the node after both spawns separates the two kinds: the bound copy goes along as the
  // node's child, the other keeps the point where the node stood before.
  node->transform().set_position({10, 0, 10});
  EXPECT_EQ(bound.transform().position(), engine::Vector3(10, 0, 10));
  EXPECT_EQ(unbound.transform().position(), engine::Vector3(3, 1, 2));
  EXPECT_EQ(bound.GetComponent<engine::ParticleSystem>()->main().startColor, engine::Color::red()) << "tinted";
}

TEST_F(Effects, CopiesGoBackAfterTheirTimeAndTheOldestIsReusedFirst) {
  EffectGenerator::GenInfectEffect(node->transform(), engine::Color::red());
  SceneObject* first = &node->transform().GetChild(0)->gameObject();
  // The second copy starts 0.2 s after the first, so they are due back at 0.5 s and 0.7 s. The
  // four frames that follow end at 0.6 s, between the two.
  Frames(2);
  EffectGenerator::GenInfectEffect(node->transform(), engine::Color::red());
  SceneObject* second = &node->transform().GetChild(1)->gameObject();
  Frames(4);  // the first is back (0.5 s), the second not yet
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  Frames(3);
  EXPECT_FALSE(second->activeSelf());
  // Both copies are idle by now, at 0.9 s, so this call has a choice; a pool that handed out the
  // latest return would wake the second copy instead.
  EffectGenerator::GenInfectEffect(node->transform(), engine::Color::green());
  EXPECT_TRUE(first->activeSelf()) << "the copy returned first is handed out first";
  EXPECT_FALSE(second->activeSelf());
}

TEST_F(Effects, NothingHappensWithoutATemplate) {
  generator->infectEffect.Reset();
  EffectGenerator::GenInfectEffect(node->transform(), engine::Color::red());
  EXPECT_EQ(node->transform().childCount(), 0);
}

// An empty component that serves as a tag: its presence on a copy tells which template the copy
// was made from.
class Marker : public engine::Component {
  THRONG_COMPONENT(Marker)
};

TEST_F(Effects, EachTemplateHandsOutCopiesOfItselfOnly) {
  engine::Resources::RegisterTemplate("Effect/TestPop", [](SceneObject& r) {
    r.AddComponent<engine::ParticleSystem>();
    r.AddComponent<Marker>();
  });
  generator->numEffect = engine::Resources::Load("Effect/TestPop");
  // No frame passes between the rounds, so no copy has timed out and the second round needs new
  // ones: two under the node, two under the generator.
  for (int round = 0; round < 2; ++round) {
    EffectGenerator::GenInfectEffect(node->transform(), engine::Color::red());
    EffectGenerator::GenNumEffect(node->transform(), engine::Color::blue());
  }
  ASSERT_EQ(node->transform().childCount(), 2);
  ASSERT_EQ(generator->transform().childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(node->transform().GetChild(i)->gameObject().GetComponent<Marker>(), nullptr) << "a burst";
    EXPECT_NE(generator->transform().GetChild(i)->gameObject().GetComponent<Marker>(), nullptr) << "a pop";
  }
}

}  // namespace
