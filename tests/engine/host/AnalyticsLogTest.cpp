/*
 * Checks the analytics log by reading its files back while the log is still open. The fixture
 * gives each test a scratch directory and a hand-set clock, so the time stamps are known in
 * advance. Lines parses the file one JSON object at a time, which makes a half-written or split
 * line fail the test. The later tests use small caps to force the file over into its one older
 * generation.
 */
#include "engine/host/AnalyticsLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/prefs/ScratchDirectory.h"

using engine::AnalyticsLog;
using engine::AnalyticsParam;

namespace {

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(ScratchDirectory::Read(file));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));  // throws if torn
  return lines;
}

class AnalyticsLogTest : public ::testing::Test {
 protected:
  // The clock is global to the engine, so the one in use before is kept and put back in TearDown.
  void SetUp() override { previous = engine::Clock::Set(clock); }
  void TearDown() override { engine::Clock::Set(previous); }

  ScratchDirectory dir;
  // Built from dir, which must therefore stay declared above it.
  std::filesystem::path file = dir / "analytics.jsonl";
  std::shared_ptr<engine::ManualWallClock> clock =
      std::make_shared<engine::ManualWallClock>(engine::LocalDateTime{2026, 5, 1, 9, 15, 30, 250});
  std::shared_ptr<engine::WallClock> previous;
};

TEST_F(AnalyticsLogTest, EachEventIsOnDiskAsOneTypedLineBeforeTheNextIsLogged) {
  AnalyticsLog log(file);
  ASSERT_TRUE(log.Append("firebase", "game_open", {{"open_time", 9}, {"time_period", std::string("mor")}}));
  // Read while the log is still open: nothing may wait in a buffer.
  std::vector<nlohmann::json> lines = Lines(file);
  ASSERT_EQ(lines.size(), 1u);
  // Both sides are parsed JSON, so spacing and the order of keys do not matter, only names, types
  // and values.
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time": "2026-05-01 09:15:30.250", "service": "firebase",
      "name": "game_open", "params": {"open_time": {"type": "int", "value": 9},
                                      "time_period": {"type": "string", "value": "mor"}}})"));
  // 0.5 is exact in binary, so the float equals the parsed double without a tolerance.
  ASSERT_TRUE(log.Append("appevents", "ratio", {{"share", 0.5f}}));
  lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["params"]["share"], nlohmann::json::parse(R"({"type": "float", "value": 0.5})"));
}

TEST_F(AnalyticsLogTest, AFullFileBecomesTheOneOlderGenerationAndNoLineIsSplit) {
  std::filesystem::path older = dir / "analytics.jsonl.1";
  const uintmax_t cap = 400;
  AnalyticsLog log(file, cap);
  // A line takes a little over 100 bytes, so three fit under the cap of 400 and forty events turn
  // the file over many times.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(log.Append("firebase", "event", {{"n", i}}));
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(file), cap);
  EXPECT_LE(std::filesystem::file_size(older), cap);
  std::vector<nlohmann::json> recent = Lines(file), previous = Lines(older);
  ASSERT_FALSE(recent.empty());
  ASSERT_FALSE(previous.empty());
  EXPECT_EQ(recent.back()["params"]["n"]["value"], 39);
  // The two files hold the newest events without a gap.
  EXPECT_EQ(previous.back()["params"]["n"]["value"].get<int>() + 1, recent.front()["params"]["n"]["value"].get<int>());
}

TEST_F(AnalyticsLogTest, AFileLeftByAnEarlierRunCountsTowardsTheCap) {
  ScratchDirectory::Write(file, std::string(R"({"name":"old"})") + "\n");
  AnalyticsLog log(file, 40);
  // The 15 bytes already there and the new line exceed 40 together, so the old file is moved aside
  // first. The new line is longer than the cap by itself and is still written whole.
  ASSERT_TRUE(log.Append("firebase", "new", {}));
  EXPECT_EQ(Lines(dir / "analytics.jsonl.1").front()["name"], "old");
  EXPECT_EQ(Lines(file).front()["name"], "new");
}

TEST_F(AnalyticsLogTest, WithNoPlaceToWriteEventsAreOnlyLogged) {
  AnalyticsLog log("");
  EXPECT_FALSE(log.Append("firebase", "game_open", {}));
}

}  // namespace
