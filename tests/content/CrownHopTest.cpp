#include <gtest/gtest.h>

#include "content/effects/EffectTemplates.h"
#include "engine/anim/Animation.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/presentation/EffectGenerator.h"

namespace {

// Steps the world and returns the times (s since the crown was shown) its hops started.
std::vector<float> HopStarts(engine::SceneObject& crown, float seconds) {
  auto* animation = crown.GetComponent<engine::Animation>();
  std::vector<float> starts;
  bool was = false;
  const float dt = 1.0f / 30;
  for (int i = 1; i <= static_cast<int>(seconds / dt); ++i) {
    engine::Runtime::Step(dt);
    bool now = animation->IsPlaying("hop");
    if (now && !was) starts.push_back(i * dt);
    was = now;
  }
  return starts;
}

TEST(CrownHop, AShownCrownHopsNowAndThenAndAHiddenOneDoesNot) {
  engine::SceneObject* holder = engine::SceneObject::Create("effects");
  auto* generator = holder->AddComponent<game::EffectGenerator>();
  content::SetUpEffects(*generator);
  ASSERT_TRUE(generator->crown);
  engine::SceneObject* crown = engine::Instantiate(*generator->crown.get());
  crown->SetActive(true);
  // The first hop after 0.8 s; each lands 0.45 s later and the next follows a 3.5 s rest.
  std::vector<float> starts = HopStarts(*crown, 10);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[0], 0.8f, 0.05f);
  EXPECT_NEAR(starts[1] - starts[0], 0.45f + 3.5f, 0.1f);
  EXPECT_NEAR(starts[2] - starts[1], 0.45f + 3.5f, 0.1f);
  EXPECT_NEAR(crown->transform().localPosition().y, 0, 0.13f) << "a small hop";
  crown->SetActive(false);
  engine::Runtime::Step(5);
  crown->SetActive(true);
  EXPECT_EQ(HopStarts(*crown, 0.5f).size(), 0u) << "shown again, it waits before its first hop";
}

}  // namespace
