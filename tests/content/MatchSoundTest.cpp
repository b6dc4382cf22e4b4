/*
 * Plays one match of 60 seconds with the sound device open and compares the device's play counts
 * with the match record. The device is opened before the scene loads, so that sounds are counted
 * from the start, and the bot plays until the game asks to quit. The scene, device, clock and data
 * folder are then released in that order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/match/GameScene.h"
#include "game/services/SoundManager.h"

namespace {

// A whole match as the game plays it, with the sound device open (the null output in tests).
TEST(MatchSound, AMatchPlaysItsMusicThePlayersContactPopsAndAKillSoundPerKill) {
  auto data = std::filesystem::temp_directory_path() / "throng-match-sound-test";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::AppPaths::Set(THRONG_SOURCE_ASSETS, data);
  game::BaseArchive<>::UseFolders(data, THRONG_SOURCE_ASSETS);
  game::ConfigControl::ResetForTests();
  game::SoundManager::ResetForTests();
  auto previous = engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::LocalDateTime{2026, 6, 1, 12}));
  engine::Random::InitState(2);  // a seed in which the player kills
  engine::Application::ResetQuit();
  ASSERT_TRUE(engine::AudioDevice::Open());

  std::vector<game::MatchRecord> records;
  content::SceneOptions options;
  options.autoplay = true;
  options.pressButtons = true;
  options.matches = 1;
  options.deterministic = true;
  options.onMatchEnd = [&](const game::MatchRecord& r) { records.push_back(r); };
  content::RegisterScenes(options);
  ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  bool musicPlayedThroughout = true;
  for (int frame = 0; frame < 30 * 100 && !engine::Application::quitRequested(); ++frame) {
    // Repeated each frame, since the match object exists only once the scene has started one.
    if (game::GameScene* match = game::GameScene::Current()) match->time = 60;
    engine::Runtime::Step(1.0f / 30);
    // Samples the music source every 300 frames, or 10 s, and a single silent sample keeps the
    // flag false.
    if (frame % 300 == 299) musicPlayedThroughout &= game::SoundManager::instance()->effPlyers[2]->isPlaying();
  }
  ASSERT_EQ(records.size(), 1u);
  // Stays at -1 if no ranking entry is the player's, which the check for more than 0 kills then
  // catches.
  int playerKills = -1;
  for (const auto& entry : records[0].ranking) {
    if (entry.self) playerKills = entry.kills;
  }
  const int pops = engine::AudioDevice::PlayCount("Sounds/contagion");
  EXPECT_GT(pops, 5);
  // 60 seconds at ten a second make the 600.
  EXPECT_LE(pops, 600) << "at most ten a second";
  // Without a kill, the comparison below could hold at 0 == 0 and prove nothing.
  ASSERT_GT(playerKills, 0);
  EXPECT_EQ(engine::AudioDevice::PlayCount("Sounds/kill"), playerKills);
  // One start, together with a source still playing at every sample, shows looping rather than
  // restarting.
  EXPECT_EQ(engine::AudioDevice::PlayCount(std::string(content::GameSounds::kMusic)), 1);
  EXPECT_TRUE(musicPlayedThroughout) << "the tune loops for the whole match";

  engine::Runtime::Reset();
  engine::AudioDevice::Close();
  engine::Clock::Set(previous);
  std::filesystem::remove_all(data);
}

}  // namespace
