/*
 * Checks that every object Play throws is handed back, whether it lands or is killed. The fixture
 * supplies the two callbacks, one making and counting coins and one noting those returned, so
 * made, inFlight and returned account for them while Run steps the scene.
 */
#include "game/ui/Fly.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

struct FlyFixture : ::testing::Test {
  game::Fly* fly = SceneObject::Create("Fly")->AddComponent<game::Fly>();
  std::vector<SceneObject*> returned;
  int made = 0;

  game::Fly::CreateObjectDeg Create() {
    return [this] {
      ++made;
      return SceneObject::Create("Coin", &fly->transform());
    };
  }
  game::Fly::DestroyObjectDeg Destroy() {
    return [this](SceneObject* coin) { returned.push_back(coin); };
  }
  void Run(float seconds) {
    // Runs whole frames and rounds up: 0.15 s takes 5 steps, about 0.167 s.
    for (float t = 0; t < seconds; t += 1.0f / 30) engine::Runtime::Step(1.0f / 30);
  }
};

TEST_F(FlyFixture, EveryObjectBurstsOutAndArrives) {
  fly->_randomSpeed = {400, 600};
  fly->Play(Vector3{0, 0, 0}, Vector3{300, 500, 0}, 10, Create(), Destroy());
  EXPECT_EQ(made, 10);
  Run(0.15f);
  EXPECT_TRUE(returned.empty());
  EXPECT_EQ(fly->inFlight(), 10u);
  Run(4);
  EXPECT_EQ(returned.size(), 10u);
  EXPECT_EQ(fly->inFlight(), 0u);
}

// A coin faster than its arrival distance per frame once circled the target for ever.
TEST_F(FlyFixture, FastObjectsLandInsteadOfCirclingTheTarget) {
  // Equal bounds fix the random speed. At 3000 a second a coin moves 100 per frame, far past an
  // arrival distance of 1.
  fly->_randomSpeed = {3000, 3000};
  fly->_deadDistance = 1;
  fly->Play(Vector3{0, 0, 0}, Vector3{-200, 900, 0}, 5, Create(), Destroy());
  Run(4);
  EXPECT_EQ(returned.size(), 5u);
}

TEST_F(FlyFixture, KillGivesBackEverythingInFlight) {
  fly->Play(Vector3{0, 0, 0}, Vector3{1000, 0, 0}, 3, Create(), Destroy());
  Run(0.1f);
  fly->Kill();
  EXPECT_EQ(returned.size(), 3u);
  EXPECT_EQ(fly->inFlight(), 0u);
  // Later frames must not return a killed coin a second time.
  Run(1);
  EXPECT_EQ(returned.size(), 3u);
}

}  // namespace
