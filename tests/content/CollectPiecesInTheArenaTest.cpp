#include <gtest/gtest.h>

#include <filesystem>

#include "content/GameScenes.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/nav/NavMesh.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "game/crowd/CollectSpawner.h"
#include "game/crowd/MemberProxy.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"

namespace {

// The game scene as the app builds it, headless, with the bot pressing play: a player collecting the
// first collect skin of the shipped table finds its pieces in the arena.
TEST(CollectPiecesInTheArena, AMatchPlacesThePiecesOfTheSkinBeingCollectedOnTheStreets) {
  ScratchDirectory dir;
  engine::AppPaths::Set(THRONG_SOURCE_ASSETS, dir.path());
  engine::Prefs::Open(dir.path());
  game::BaseArchive<>::UseFolders(dir.path(), THRONG_SOURCE_ASSETS);
  game::ConfigControl::ResetForTests();
  auto previous = engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::LocalDateTime{2026, 6, 1, 12}));
  engine::Random::InitState(7);
  engine::Application::ResetQuit();
  content::SceneOptions options;
  options.deterministic = true;
  options.pressButtons = true;  // the interface bot presses Play once the home screen is up
  content::RegisterScenes(options);
  ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  // What the home screen's skin count does before play is pressed.
  game::PlayerData::Instance().AllSkinState();
  const int collecting = game::PlayerData::Instance().CurrentColloectResID();
  ASSERT_NE(collecting, -1) << "the shipped table has a collect skin";

  game::CollectSpawner* spawner = engine::FindObjectOfType<game::CollectSpawner>();
  ASSERT_NE(spawner, nullptr);
  for (int frame = 0; frame < 30 * 20 && !(game::GameScene::Current() && spawner->Count() > 0); ++frame)
    engine::Runtime::Step(1.0f / 30);
  for (int frame = 0; frame < 30; ++frame) engine::Runtime::Step(1.0f / 30);  // the bodies arrive
  ASSERT_EQ(spawner->Count(), spawner->count);
  std::shared_ptr<engine::NavMesh> streets = engine::NavMesh::Active();
  ASSERT_NE(streets, nullptr);
  spawner->Foreach([&](const game::MemberPtr& piece) {
    EXPECT_EQ(piece->curResID, collecting);
    game::MemberProxy* body = piece->Proxy();
    ASSERT_NE(body, nullptr);
    engine::Vector3 at = body->transform().position(), nearest;
    ASSERT_TRUE(streets->SamplePosition(at, 0.5f, -1, nearest)) << "a piece stands on walkable ground";
    EXPECT_LT((nearest - at).magnitude(), 0.3f);
    EXPECT_NE(spawner->EffectOf(piece.get()), nullptr) << "and is marked";
  });
  engine::Runtime::Reset();
  engine::Prefs::Close();
  engine::Clock::Set(previous);
  game::ConfigControl::ResetForTests();
}

}  // namespace
