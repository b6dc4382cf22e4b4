#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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
  // Holds only if a second ToJson call gives the same text as the one Write used, memory figures
  // included.
  EXPECT_EQ(ScratchDirectory::Read(dir / "report.json"), report.ToJson() + "\n");
  EXPECT_NE(report.ToJson().find("\"rss_mb\":"), std::string::npos);
  EXPECT_NE(report.ToJson().find("\"peak_rss_mb\":"), std::string::npos);
}

TEST(RunReport, AWindowedRunJudgesItsCostByTheFramesShowingTheMostCharacters) {
  app::RunReport report(1);
  // Twenty frames: the two that show 1500 characters cost 30 ms, the rest show few and cost 10 ms;
  // the busiest draw 90 000 and 70 000 triangles, the others 1 000 each.
  for (int i = 0; i < 20; ++i) {
    const bool crowd = i == 4 || i == 15;
    report.AddFrame(crowd ? 30.0 : 10.0, 100);
    report.AddDrawnFrame(crowd ? 1500 : 10 + i, i == 4 ? 90000 : i == 15 ? 70000 : 1000);
  }
  const auto window = nlohmann::json::parse(report.ToJson())["window"];
  EXPECT_EQ(window["frames"], 20);
  EXPECT_EQ(window["characters_max"], 1500);
  EXPECT_EQ(window["triangles_max"], 90000);
  EXPECT_EQ(window["triangles_mean"], 8900.0);
  EXPECT_EQ(window["busiest_tenth"]["triangles_mean"], 80000.0);
  EXPECT_EQ(window["busiest_tenth"]["frames"], 2);
  EXPECT_EQ(window["busiest_tenth"]["characters_mean"], 1500.0);
  EXPECT_EQ(window["busiest_tenth"]["frame_ms_mean"], 30.0);
  EXPECT_EQ(window["busiest_tenth"]["frame_ms_p99"], 30.0);

  app::RunReport headless(1);
  headless.AddFrame(1.0, 10);
  EXPECT_FALSE(nlohmann::json::parse(headless.ToJson()).contains("window"));
}

// A name the report cannot trust (a damaged record, a table from outside) still gives a report.
TEST(RunReport, NamesOfAnyBytesGiveAValidReport) {
  app::RunReport report(1);
  game::MatchRecord match;
  game::MatchRecord::Entry self;
  self.rank = 1;
  self.name =
      "Mi\xFF\xC0"
      "a";
  self.self = true;
  match.ranking.push_back(self);
  report.AddMatch(match);
  std::string json;
  ASSERT_NO_THROW(json = report.ToJson());
  const auto parsed = nlohmann::json::parse(json);
  EXPECT_EQ(parsed["matches"][0]["ranking"][0]["name"],
            "Mi\uFFFD\uFFFD"
            "a");
}

}  // namespace

TEST(RunReport, EachMatchTellsTheMostBodiesAtOnceUpToItsEnd) {
  app::RunReport report(1);
  for (int bodies : {100, 300, 200}) report.AddFrame(1.0, bodies);
  report.AddMatch({});
  report.AddFrame(1.0, 250);
  report.AddMatch({});
  report.AddFrame(1.0, 400);
  report.AddMatch({});
  const auto matches = nlohmann::json::parse(report.ToJson())["matches"];
  ASSERT_EQ(matches.size(), 3u);
  EXPECT_EQ(matches[0]["bodies_max_so_far"], 300);
  EXPECT_EQ(matches[1]["bodies_max_so_far"], 300) << "a quieter match keeps the busiest moment before it";
  EXPECT_EQ(matches[2]["bodies_max_so_far"], 400);
}

// A match fills its arena slowly: the cheap frames of its start must not hide what a full arena costs.
TEST(RunReport, FullArenaFiguresTakeOnlyFramesWithNineTenthsOfTheMostBodies) {
  app::RunReport report(1);
  struct Frame {
    double ms;
    int bodies;
    double physicsMs;
  };
  // 899 of 1000 bodies is under nine tenths; 900 is not.
  const Frame frames[] = {{1, 100, 0.5}, {2, 899, 1}, {10, 900, 6}, {20, 1000, 12}, {12, 950, 8}, {3, 500, 1}};
  for (const Frame& f : frames) {
    report.AddFrame(f.ms, f.bodies);
    report.AddPhase("physics", f.physicsMs);
    if (f.bodies == 1000) report.AddPhase("paths", 4);
  }
  const auto parsed = nlohmann::json::parse(report.ToJson());
  const auto full = parsed["sim_ms_full_arena"];
  EXPECT_EQ(full["frames"], 3);
  EXPECT_EQ(full["bodies_from"], 900);
  EXPECT_DOUBLE_EQ(full["mean"].get<double>(), 14.0);
  EXPECT_EQ(full["p99"], 20.0);
  EXPECT_DOUBLE_EQ(parsed["sim_ms_per_frame"]["mean"].get<double>(), 8.0);
  const auto physics = parsed["phase_ms_per_frame"]["physics"];
  EXPECT_EQ(physics["full_arena_mean"], 8.667);  // rounded to thousandths
  EXPECT_EQ(physics["full_arena_p99"], 12.0);
  EXPECT_EQ(physics["p99"], 12.0);
  // A phase first seen in a later frame counts nothing in the frames before and after it.
  const auto paths = parsed["phase_ms_per_frame"]["paths"];
  EXPECT_EQ(paths["mean"], 0.667);
  EXPECT_EQ(paths["full_arena_mean"], 1.333);
}
