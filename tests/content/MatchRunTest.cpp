/*
 * Plays whole matches without a window, with the bot steering, and checks the records they leave.
 * PlayShortMatches prepares a data folder, clock and random seed, loads the game scene, steps it
 * until the game asks to quit, and then puts the shared state back. The scene reports each
 * finished match through onMatchEnd, which fills the list the tests examine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/GameScenes.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/match/GameScene.h"

namespace {

// The game scene as the app builds it, headless with the bot steering, for `matches` short matches.
std::vector<game::MatchRecord> PlayShortMatches(uint32_t seed, int matches, float matchSeconds,
                                                const std::string& arena = content::kDefaultArena) {
  // The seed is part of the folder name, so runs with different seeds do not share saved data.
  // Clearing it first drops whatever an interrupted run left.
  auto data = std::filesystem::temp_directory_path() / ("throng-match-test-" + std::to_string(seed));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::AppPaths::Set(THRONG_SOURCE_ASSETS, data);
  game::BaseArchive<>::UseFolders(data, THRONG_SOURCE_ASSETS);
  game::ConfigControl::ResetForTests();
  auto previous = engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::LocalDateTime{2026, 6, 1, 12}));
  engine::Random::InitState(seed);
  // A quit request left from an earlier run would end the loop below before its first frame.
  engine::Application::ResetQuit();
  std::vector<game::MatchRecord> records;
  content::SceneOptions options;
  options.autoplay = true;
  options.pressButtons = true;
  options.matches = matches;
  options.arena = arena;
  options.deterministic = true;
  options.onMatchEnd = [&](const game::MatchRecord& r) { records.push_back(r); };
  content::RegisterScenes(options);
  EXPECT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  // 30 * 200 steps of 1/30 s allow 200 game seconds, a limit for a run that never asks to quit.
  for (int frame = 0; frame < 30 * 200 && !engine::Application::quitRequested(); ++frame) {
    // Set again before each frame, because every match needs the short length and there may be no
    // current match at the time.
    if (game::GameScene* match = game::GameScene::Current()) match->time = matchSeconds;
    engine::Runtime::Step(1.0f / 30);
  }
  // The scene goes first, while the clock and the folder it was using are still in place.
  engine::Runtime::Reset();
  engine::Clock::Set(previous);
  std::filesystem::remove_all(data);
  return records;
}

TEST(MatchRun, ShortMatchesEndOnTheClockWithEveryCompetitorRankedByScore) {
  engine::LogCapture log;
  auto records = PlayShortMatches(11, 2, 20);
  ASSERT_EQ(records.size(), 2u);
  // The log tells a player's report which match it was about.
  for (int n : {1, 2}) {
    EXPECT_TRUE(log.Contains("match " + std::to_string(n) + " started"));
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const engine::LogLine& l) {
      return l.level == engine::LogLevel::Info && l.text.starts_with("match " + std::to_string(n) + " ended after ");
    }));
  }
  for (const game::MatchRecord& m : records) {
    // The clock must pass the limit, not just reach it. With steps of 1/30 s, the upper bound
    // leaves room for about six frames.
    EXPECT_GE(m.gameSeconds, 20.0f) << "exactly 20 s does not end a 20 s match";
    EXPECT_LT(m.gameSeconds, 20.2f);
    ASSERT_EQ(m.ranking.size(), 9u) << "the player and eight robots";
    int selves = 0;
    for (size_t i = 0; i < m.ranking.size(); ++i) {
      EXPECT_EQ(m.ranking[i].rank, static_cast<int>(i) + 1);
      // Equal scores are allowed, but a lower rank may never have the higher score.
      if (i > 0) {
        EXPECT_LE(m.ranking[i].score, m.ranking[i - 1].score);
      }
      selves += m.ranking[i].self;
    }
    EXPECT_EQ(selves, 1);
    EXPECT_GT(m.conversions, 0);
  }
}

TEST(MatchRun, AShortMatchInTheBigCityPlaysOutWithEveryCompetitor) {
  auto records = PlayShortMatches(12, 1, 10, "large");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].ranking.size(), 9u);
  EXPECT_GT(records[0].conversions, 0);
}

}  // namespace
