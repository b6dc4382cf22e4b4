/*
 * Exercises game::RoleSpawner in the CrowdWorld fixture: its upper bound on people, its refusal to
 * run half configured, and the bodies it spawns. Each test takes an inactive spawner from one
 * helper and adjusts it. The bound can be asked for while the spawner is inactive; the other tests
 * activate the object and let frames pass before looking.
 */
#include "CrowdFixture.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/crowd/RoleSpawner.h"

using crowd_test::CrowdWorld;

namespace {

// A spawner on the neutral layer, left inactive so a test can finish setting it up.
game::RoleSpawner* Spawner(bool withSpawnPoint, bool withWanderBox) {
  engine::SceneObject* holder = engine::SceneObject::Create("spawner");
  holder->set_layer(20);
  holder->SetActive(false);
  auto* spawner = holder->AddComponent<game::RoleSpawner>();
  if (withSpawnPoint) spawner->bornPosProxy = engine::SceneObject::Create("spawn");
  if (withWanderBox) {
    auto* box = engine::SceneObject::Create("wander")->AddComponent<engine::BoxCollider>();
    box->set_isTrigger(true);
    spawner->range = box;
  }
  spawner->bornInterval = 0.05f;
  spawner->maxNum = 2;
  return spawner;
}

// The match sizes its pools from this: the starting people plus one more for every interval begun.
TEST_F(CrowdWorld, MostPeopleInAMatchAreTheCapPlusOnePerIntervalBegun) {
  struct Case {
    int maxNum;
    float bornInterval, seconds;
    size_t expected;
  };
  // With 20 people and 90 s at 1.5 s each, 60 intervals give 80. In 2.1 s at 0.5 s a fifth
  // interval has begun, so 25, while exactly 2 s gives 24. A zero interval adds nobody, and a cap
  // of -3 counts as 0.
  for (const Case& c : {Case{20, 1.5f, 90, 80}, Case{20, 0.5f, 2, 24}, Case{20, 0.5f, 2.1f, 25}, Case{5, 0, 90, 5},
                        Case{5, 2, 0, 5}, Case{-3, 1, 2, 2}}) {
    game::RoleSpawner* spawner = Spawner(true, true);
    spawner->maxNum = c.maxNum;
    spawner->bornInterval = c.bornInterval;
    EXPECT_EQ(spawner->MostPeople(c.seconds), c.expected)
        << c.maxNum << " people, one each " << c.bornInterval << " s, for " << c.seconds << " s";
  }
}

TEST_F(CrowdWorld, ASpawnerMissingItsSpawnPointOrWanderBoxSaysSoAndStaysOff) {
  for (auto [point, box] : {std::pair{false, true}, std::pair{true, false}, std::pair{false, false}}) {
    SCOPED_TRACE(testing::Message() << "spawn point " << point << ", wander box " << box);
    game::RoleSpawner* spawner = Spawner(point, box);
    // Capturing starts before activation, so an error logged at that moment is not missed.
    engine::LogCapture log;
    spawner->gameObject().SetActive(true);
    Frames(6);
    EXPECT_TRUE(log.Contains("RoleSpawner 参数错误！"));
    EXPECT_FALSE(spawner->enabled());
    EXPECT_EQ(spawner->Count(), 0);
  }
}

TEST_F(CrowdWorld, SpawnedPeopleWalkOutOfTheirSpawnPoint) {
  engine::Resources::RegisterTemplate("Charactor/N", [](engine::SceneObject& root) {
    crowd_test::BuildBody(root);
    auto* clips = root.AddComponent<engine::Animation>();
    for (const char* name : {"run", "idle", "walk"}) {
      clips->AddClip(std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Loop), name);
    }
  });
  game::RoleSpawner* spawner = Spawner(true, true);
  spawner->gameObject().SetActive(true);
  Frames(12);
  ASSERT_EQ(spawner->Count(), 2);
  // A failed ASSERT returns from the lambda only, which keeps a person without a body from being
  // dereferenced below.
  spawner->Foreach([](const game::MemberPtr& m) {
    ASSERT_NE(m->Proxy(), nullptr);
    EXPECT_TRUE(m->Proxy()->GetComponent<engine::Animation>()->IsPlaying("walk"));
  });
}

}  // namespace
