/*
 * Checks the command line parser through a helper that builds the argument vector main would
 * receive. The tests cover the outcome and exit code, the wording of errors on standard error, and
 * the values and defaults that reach the options. In these cases a refused argument exits with 2,
 * while help and version exit with 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Puts a program name in front, as in a real argument vector. The arguments are taken by value, so
// the strings behind the pointers stay alive and writable until ParseOptions returns.
app::ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "throng");
  std::vector<char*> argv;
  // Runs after the insert above: adding a string once pointers are collected could move the
  // strings and leave the pointers dangling.
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Outcome and code are checked separately because 0 goes with both outcomes: "--help" exits with
// 0, and "--ads slow" runs with 0. An arena is given as a plain name, so letters, digits, "_" and
// "-" pass, while a path or an empty name is refused.
TEST(Options, ExitCodesForHelpVersionAndWrongFlags) {
  struct Case {
    std::vector<std::string> args;
    app::ParseResult::Outcome outcome;
    int code;
  } cases[] = {
      {{}, app::ParseResult::Outcome::Run, 0},
      {{"--help"}, app::ParseResult::Outcome::Exit, 0},
      {{"--version"}, app::ParseResult::Outcome::Exit, 0},
      {{"--bogus"}, app::ParseResult::Outcome::Exit, 2},
      {{"--frames", "0"}, app::ParseResult::Outcome::Exit, 2},
      {{"--frames", "ten"}, app::ParseResult::Outcome::Exit, 2},
      {{"--window", "big"}, app::ParseResult::Outcome::Exit, 2},
      {{"--screenshot", "a.png"}, app::ParseResult::Outcome::Exit, 2},
      {{"--headless", "--frames", "3", "--screenshot", "a.png"}, app::ParseResult::Outcome::Exit, 2},
      {{"--ads", "slow"}, app::ParseResult::Outcome::Run, 0},
      {{"--ads", "videos"}, app::ParseResult::Outcome::Run, 0},
      {{"--ads", "sometimes"}, app::ParseResult::Outcome::Exit, 2},
      {{"--arena", "large"}, app::ParseResult::Outcome::Run, 0},
      {{"--arena", "Big_city-09"}, app::ParseResult::Outcome::Run, 0},
      {{"--arena", "../large"}, app::ParseResult::Outcome::Exit, 2},
      {{"--arena", "/etc/passwd"}, app::ParseResult::Outcome::Exit, 2},
      {{"--arena", ""}, app::ParseResult::Outcome::Exit, 2},
  };
  for (const Case& c : cases) {
    app::ParseResult r = Parse(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.outcome, c.outcome) << joined;
    EXPECT_EQ(r.exitCode, c.code) << joined;
  }
}

TEST(Options, WrongCountsAndSeedsSayWhatIsWantedInOneShortLine) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--frames", "0"}, "must be a positive whole number"},
      {{"--frames", "abc"}, "must be a positive whole number"},
      {{"--matches", "-2"}, "must be a positive whole number"},
      {{"--matches", "1.5"}, "must be a positive whole number"},
      {{"--seed", ""}, "must be a whole number from 0 to 4294967295"},
      {{"--seed", "-1"}, "must be a whole number from 0 to 4294967295"},
      {{"--seed", "4294967296"}, "must be a whole number from 0 to 4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " '" + c.args[1] + "'");
    testing::internal::CaptureStderr();
    app::ParseResult r = Parse(c.args);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.exitCode, 2);
    // Only the first line is judged. With no line break, find gives npos and substr keeps the
    // whole text.
    std::string first = err.substr(0, err.find('\n'));
    EXPECT_NE(first.find(c.says), std::string::npos) << first;
    EXPECT_LT(first.size(), 120u) << first;
  }
  // The upper bound itself, 2^32 - 1, is accepted; the table above shows that one more is refused.
  EXPECT_EQ(Parse({"--seed", "4294967295"}).options.seed, 4294967295u);
}

TEST(Options, ValuesAreRead) {
  app::ParseResult r = Parse({"--headless", "--frames", "240", "--seed", "7", "--window", "720x1280", "--data-dir",
                              "/tmp/x", "--mute", "--ads", "none", "--arena", "large"});
  ASSERT_EQ(r.outcome, app::ParseResult::Outcome::Run);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 240);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.windowWidth, 720);
  EXPECT_EQ(r.options.windowHeight, 1280);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_TRUE(r.options.mute);
  EXPECT_EQ(r.options.ads, "none");
  EXPECT_EQ(r.options.arena, "large");
  // An empty command line leaves the defaults in place.
  EXPECT_EQ(Parse({}).options.ads, "videos");
  EXPECT_EQ(Parse({}).options.arena, "arena");
}

}  // namespace
