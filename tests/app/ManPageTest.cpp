/*
 * Holds the man page and the help text to the same set of long flags. One regular expression
 * reduces both texts to sets, which are then compared in both directions, so a flag present on
 * only one side fails by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "app/Options.h"

namespace {

std::set<std::string> LongFlags(const std::string& text) {
  std::set<std::string> flags;
  // The match must end in a letter, so "--data-dir," yields "--data-dir" and a trailing hyphen is
  // left out.
  static const std::regex flag("--[a-z][a-z-]*[a-z]");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), flag); it != std::sregex_iterator(); ++it)
    flags.insert(it->str());
  return flags;
}

std::string HelpText() {
  char name[] = "throng";
  char help[] = "--help";
  char* argv[] = {name, help};
  testing::internal::CaptureStdout();
  app::ParseOptions(2, argv);
  return testing::internal::GetCapturedStdout();
}

// Roff writes a hyphen that must not break or turn into a dash as "\-".
std::string ManPageText() {
  std::ifstream in(std::filesystem::path(THRONG_SOURCE_ASSETS) / ".." / "packaging" / "throng.6");
  std::string roff{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return std::regex_replace(roff, std::regex(R"(\\-)"), "-");
}

TEST(ManPage, NamesEveryFlagOfTheHelpAndNoOther) {
  std::set<std::string> help = LongFlags(HelpText());
  std::set<std::string> man = LongFlags(ManPageText());
  // Two empty sets would agree with each other, so a known flag must turn up on each side before
  // the comparison means anything.
  ASSERT_TRUE(help.count("--headless")) << "the help text was not captured";
  ASSERT_TRUE(man.count("--headless")) << "the man page was not read";
  for (const std::string& flag : help) EXPECT_TRUE(man.count(flag)) << flag << " is missing from the man page";
  for (const std::string& flag : man) EXPECT_TRUE(help.count(flag)) << flag << " is in the man page but not a flag";
}

}  // namespace
