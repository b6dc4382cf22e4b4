/*
 * Loads the real game scene with a fixed random seed, steps it without a display, and then checks
 * that the arena is loaded and active, that spawners hold people and that conversions have
 * happened. The final checks are lower bounds, so tuning the crowds does not break them as long as
 * the match stays lively.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/GameScenes.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/crowd/RoleSpawner.h"

namespace {

// The game scene as the game loads it, with the arena beside it, run headless for a while.
TEST(CrowdScenario, NeutralPeopleFillTheArenaAndCrowdsConvertThem) {
  auto data = std::filesystem::temp_directory_path() / "throng-scenario-test";
  std::filesystem::create_directories(data);
  engine::AppPaths::Set(THRONG_SOURCE_ASSETS, data);
  engine::Random::InitState(7);
  content::RegisterScenes();
  ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  // 1200 steps of 1/30 s make 40 simulated seconds, however long they take to run.
  for (int frame = 0; frame < 30 * 40; ++frame) engine::Runtime::Step(1.0f / 30);

  ASSERT_EQ(engine::SceneManager::sceneCount(), 2) << "the arena loads beside the game scene";
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), engine::SceneManager::GetSceneAt(1));
  auto spawners = engine::FindObjectsOfType<game::RoleSpawner>();
  EXPECT_GE(spawners.size(), 4u);
  int people = 0;
  for (auto* s : spawners) people += s->Count();
  EXPECT_GT(people, 20);
  auto* contacts = game::InfectiousSystem::Existing();
  // Stops the test here when there is no system, since the next line dereferences it.
  ASSERT_NE(contacts, nullptr);
  EXPECT_GT(contacts->conversions, 5);
  engine::Runtime::Reset();
  std::filesystem::remove_all(data);
}

}  // namespace
