#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "engine/prefs/ScratchDirectory.h"

namespace {

// A window whose match cannot start keeps running (events, frames) with the reason shown, and the
// run still ends as a failure with its report written.
TEST(StartFailureWindow, WindowShowsTheReasonKeepsRunningAndTheRunFails) {
  ScratchDirectory scratch;
  std::filesystem::copy(THRONG_SOURCE_ASSETS, scratch / "assets", std::filesystem::copy_options::recursive);
  ScratchDirectory::Write(scratch / "assets" / "arena" / "arena.json", "");
  app::Options options;
  options.frames = 10;
  options.assetsDir = (scratch / "assets").string();
  options.dataDir = (scratch / "data").string();
  options.report = (scratch / "report.json").string();
  testing::internal::CaptureStderr();
  int code = app::RunGame(options, "throng");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("throng: the game cannot go on: " + (scratch / "assets" / "arena" / "arena.json").string()),
            std::string::npos)
      << err;
  EXPECT_NE(ScratchDirectory::Read(scratch / "report.json").find("\"matches\":[]"), std::string::npos);
}

}  // namespace
