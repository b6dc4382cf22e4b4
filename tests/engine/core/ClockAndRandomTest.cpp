/*
 * Checks calendar arithmetic and parsing, the replaceable clock, the seeded random generators and
 * log capture. The clock and the log categories are shared by the whole process, so the tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

using engine::LocalDateTime;

namespace {

TEST(LocalDateTime, TextRoundTripAndDayNumbers) {
  LocalDateTime t{2026, 12, 23, 23, 59, 59, 0};
  EXPECT_EQ(t.ToString(), "2026-12-23 23:59:59");
  LocalDateTime parsed;
  ASSERT_TRUE(LocalDateTime::TryParse(t.ToString(), parsed));
  EXPECT_EQ(parsed, t);
  EXPECT_EQ(LocalDateTime({1, 1, 1}).DayNumber(), 0);
  // 2024 has a 29 February, so 1 March is two days after the 28th.
  EXPECT_EQ(LocalDateTime({2024, 3, 1}).DayNumber() - LocalDateTime({2024, 2, 28}).DayNumber(), 2) << "leap day";
  EXPECT_EQ(LocalDateTime::FromTotalMilliseconds(t.TotalMilliseconds() + 1000).ToString(), "2026-12-24 00:00:00");
  // Parsing must reject dates that do not exist, such as 30 February, and text left over after a
  // valid time.
  for (const char* bad : {"", "2026-13-01 00:00:00", "2026-02-30 10:00:00", "yesterday", "2026-12-23 23:59:59x"}) {
    EXPECT_FALSE(LocalDateTime::TryParse(bad, parsed)) << bad;
  }
}

TEST(Clock, InjectedClockIsWhatEveryoneReads) {
  auto manual = std::make_shared<engine::ManualWallClock>(LocalDateTime{2026, 1, 1, 23, 59, 0});
  auto previous = engine::Clock::Set(manual);
  // 90 seconds from 23:59:00 passes midnight and ends at 00:00:30 the next day.
  manual->AdvanceSeconds(90);
  EXPECT_EQ(engine::Clock::Wall().Now().ToString(), "2026-01-02 00:00:30");
  engine::Clock::Set(previous);
}

TEST(Random, SameSeedSameSequenceAndRangesRespected) {
  engine::Rng a(10000), b(10000);
  for (int i = 0; i < 1000; ++i) {
    // Both generators must make the same draws in the same order to stay in step. The upper bound
    // is excluded for integers but allowed for floats.
    int x = a.Range(0, 7);
    EXPECT_EQ(x, b.Range(0, 7));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 7);
    float f = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  engine::Random::InitState(3);
  float first = engine::Random::value();
  engine::Random::InitState(3);
  EXPECT_EQ(engine::Random::value(), first);
}

TEST(Log, CaptureSeesLinesEvenFromDisabledCategories) {
  engine::LogCapture capture;
  engine::Log::SetCategoryEnabled("nav", false);
  engine::Log::Info("nav", "path done");
  engine::Log::Error("资源不存在!");
  engine::Log::SetCategoryEnabled("nav", true);
  EXPECT_TRUE(capture.Contains("path done"));
  EXPECT_TRUE(capture.Contains("资源不存在!"));
  EXPECT_EQ(capture.CountAtLeast(engine::LogLevel::Error), 1u);
}

}  // namespace
