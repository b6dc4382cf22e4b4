/*
 * Checks that the AndroidSimulate component steps a registered simulation world once per frame
 * with that frame's time.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Simulation.h"
#include "game/app/AndroidSimulate.h"

namespace {

TEST(AndroidSimulate, StepsEveryWorldByTheFrameTimeOncePerFrame) {
  std::vector<float> steps;
  int world = engine::Simulation::AddWorld([&](float dt) { steps.push_back(dt); });
  engine::SceneObject::Create("Physics")->AddComponent<game::AndroidSimulate>();
  engine::Runtime::Step(0.05f);
  // A different frame time shows that no fixed step is used.
  engine::Runtime::Step(1.0f / 30.0f);
  // The callback holds a reference to the local list, so it must not outlive this test.
  engine::Simulation::RemoveWorld(world);
  EXPECT_EQ(steps, (std::vector<float>{0.05f, 1.0f / 30.0f}));
  engine::Runtime::Step(0.05f);
  EXPECT_EQ(steps.size(), 2u);
}

}  // namespace
