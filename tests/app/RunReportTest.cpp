#include <gtest/gtest.h>

#include <string>

#include "app/RunReport.h"
#include "engine/prefs/ScratchDirectory.h"

namespace {

TEST(RunReport, WriteThatDoesNotReachItsTargetIsAFailureWithTheReason) {
  app::RunReport report(1);
  report.AddMatch({});
  ScratchDirectory dir;
  struct Case {
    std::string target;
    const char* reason;
  };
  // /dev/full accepts the open and fails at the flush, like a disk that fills during the write.
  for (const Case& c : {Case{"/dev/full", "No space left"}, Case{(dir / "missing/report.json").string(), "No such"},
                        Case{dir.path().string(), "directory"}}) {
    SCOPED_TRACE(c.target);
    std::string error;
    EXPECT_FALSE(report.Write(c.target, error));
    EXPECT_NE(error.find(c.target), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  ASSERT_TRUE(report.Write((dir / "report.json").string(), error)) << error;
  EXPECT_EQ(ScratchDirectory::Read(dir / "report.json"), report.ToJson() + "\n");
  EXPECT_NE(report.ToJson().find("\"rss_mb\":"), std::string::npos);
}

}  // namespace
