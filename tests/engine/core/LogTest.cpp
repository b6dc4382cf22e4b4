#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

size_t LinesContaining(const std::filesystem::path& file, const std::string& text) {
  std::ifstream in(file);
  size_t count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
  return count;
}

// A fault that repeats every frame must not bury the log; the test sinks still see every line.
// (The file is flushed at each warning or error.)
TEST(Log, RepeatedErrorIsWrittenAFewTimesThenAtPowersOfTenWithItsCount) {
  std::string pattern = (std::filesystem::temp_directory_path() / "throng-log-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  std::filesystem::path file = std::filesystem::path(pattern) / "throng.log";
  ASSERT_TRUE(engine::Log::AddFile(file.string()));
  engine::LogCapture capture;
  for (int i = 0; i < 1000; ++i) engine::Log::Error("nav", "the agent has no path");
  engine::Log::Error("nav", "another fault");
  EXPECT_EQ(capture.Count("the agent has no path"), 1000u);
  EXPECT_EQ(LinesContaining(file, "the agent has no path"), 3u + 3u) << "3 in full, then the 10th, 100th, 1000th";
  EXPECT_EQ(LinesContaining(file, "(seen 1000 times)"), 1u);
  EXPECT_EQ(LinesContaining(file, "another fault"), 1u);
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);  // the test main keeps only errors
  for (int i = 0; i < 5; ++i) engine::Log::Info("game", "an info line is never thinned");
  engine::Log::Error("game", "an error flushes the file");
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  EXPECT_EQ(LinesContaining(file, "an info line is never thinned"), 5u);
  std::filesystem::remove_all(pattern);
}

TEST(Log, FileThatCannotBeOpenedIsReported) { EXPECT_FALSE(engine::Log::AddFile("/proc/no-such-dir/throng.log")); }

}  // namespace
