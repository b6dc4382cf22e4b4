/*
 * Checks the burst of coins that flies from one point to another, with time moved on by hand in
 * steps of a thirtieth of a second. The fixture builds the effect, its mover and a hidden coin to
 * copy. Play launches ten coins, and its callback is due once, at the first landing.
 */
#include "game/ui/GoldEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

struct GoldEffectTest : ::testing::Test {
  void SetUp() override {
    game::GoldEffect::ResetForTests();
    SceneObject* holder = SceneObject::Create("GoldEffect");
    effect = holder->AddComponent<game::GoldEffect>();
    effect->fly = holder->AddComponent<game::Fly>();
    effect->fly->_randomSpeed = {600, 900};
    effect->templ = SceneObject::Create("Coin");
    effect->templ->SetActive(false);
  }
  void TearDown() override { game::GoldEffect::ResetForTests(); }
  // Rounds up to whole steps, so at least the time asked for goes by.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) engine::Runtime::Step(1.0f / 30);
  }
  game::GoldEffect* effect = nullptr;
};

TEST_F(GoldEffectTest, TheCallbackRunsOnceWhenTheFirstCoinLands) {
  int calls = 0;
  effect->Play(Vector3{0, 0, 0}, Vector3{0, 600, 0}, [&] { ++calls; });
  EXPECT_EQ(effect->fly->inFlight(), 10u);
  Run(0.1f);
  EXPECT_EQ(calls, 0);
  Run(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(effect->fly->inFlight(), 0u);
}

TEST_F(GoldEffectTest, ANewBurstReplacesThePendingCallbackAndReusesTheCoins) {
  int first = 0, second = 0;
  effect->Play(Vector3{0, 0, 0}, Vector3{0, 600, 0}, [&] { ++first; });
  // The first coins are still in the air here, so the earlier callback is dropped, not queued.
  effect->Play(Vector3{0, 0, 0}, Vector3{0, 600, 0}, [&] { ++second; });
  Run(5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  size_t coins = effect->transform().childCount();
  effect->Play(Vector3{0, 0, 0}, Vector3{0, 600, 0}, nullptr);
  EXPECT_EQ(effect->transform().childCount(), coins);  // the pool hands the landed coins out again
}

}  // namespace
