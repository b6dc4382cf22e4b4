/*
 * Checks how source texts are translated, how their numbered marks are filled, and how a language
 * is picked from a list of wishes or from the locale variables. The fixture compiles a small
 * German catalogue into a temporary folder and points Translation at it; its tests then switch
 * language with Use and read the result through Tr. The chosen language is shared by the whole
 * process, so the fixture goes back to English after each test.
 */
#include "engine/text/Translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/SystemLanguages.h"
#include "support/CompiledCatalogue.h"

namespace {

using engine::Tr;
using engine::Translation;

class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) / "translation-test";
    // GoogleTest skips the test body when an ASSERT fails here, so no test runs without its
    // catalogue.
    ASSERT_TRUE(CompileCatalogue(folder, "de", "game",
                                 "msgid \"PLAY\"\nmsgstr \"SPIELEN\"\n\n"
                                 "msgid \"{0} of {1}\"\nmsgstr \"{1}: {0}\"\n"));
    Translation::UseFolder(folder, "game");
  }
  void TearDown() override { Translation::Use("en"); }
  std::filesystem::path folder;
};

TEST_F(TranslationTest, ShowsTheChosenLanguageAndTheSourceWhereItHasNoText) {
  const uint64_t before = Translation::Generation();
  ASSERT_TRUE(Translation::Use("de"));
  EXPECT_GT(Translation::Generation(), before);
  EXPECT_EQ(Translation::Language(), "de");
  EXPECT_EQ(Tr("PLAY"), "SPIELEN");
  EXPECT_EQ(Tr("Not in the catalogue"), "Not in the catalogue");
  ASSERT_TRUE(Translation::Use("en"));
  EXPECT_EQ(Tr("PLAY"), "PLAY");
}

// A language whose catalogue is missing or damaged is logged and the game reads in English.
TEST_F(TranslationTest, AMissingOrDamagedCatalogueLeavesTheSourceLanguage) {
  std::filesystem::create_directories(folder / "fr/LC_MESSAGES");
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // Use reads it.
  std::ofstream(folder / "fr/LC_MESSAGES/game.mo") << "not a catalogue";
  // Starting from German makes the fall back to English a visible change for the first language
  // tried.
  ASSERT_TRUE(Translation::Use("de"));
  for (const char* language : {"fr", "xx"}) {
    engine::LogCapture log;
    EXPECT_FALSE(Translation::Use(language)) << language;
    EXPECT_EQ(Translation::Language(), "en") << language;
    EXPECT_EQ(Tr("PLAY"), "PLAY") << language;
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1u) << language;
  }
}

// With "3" and "7", the German "{1}: {0}" gives "7: 3". A mark without an argument stays as
// written.
TEST_F(TranslationTest, MarksAreFilledInTheTranslationsOrder) {
  struct Case {
    const char* language;
    const char* source;
    // The braces in the table create the array this list points to. It lives as long as cases, so
    // a Case must not be kept beyond it.
    std::initializer_list<std::string_view> args;
    const char* shown;
  } cases[] = {
      {"de", "{0} of {1}", {"3", "7"}, "7: 3"},
      {"en", "{0} of {1}", {"3", "7"}, "3 of 7"},
      {"en", "{1}{0}{1}", {"a", "b"}, "bab"},
      {"en",
       "{2} has no argument, {x} is no mark, { 0} neither",
       {"a"},
       "{2} has no argument, {x} is no mark, { 0} neither"},
      {"en", "ends in a brace {", {"a"}, "ends in a brace {"},
      {"en", "ends in {0", {"a"}, "ends in {0"},
      {"en", "{0} and {1}", {"a"}, "a and {1}"},
      {"en", "{9}{0}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, "90"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Translation::Use(c.language));
    EXPECT_EQ(Tr(c.source, c.args), c.shown) << c.source;
  }
  // A source cut from a longer text ends where it ends, whatever follows it in memory.
  EXPECT_EQ(Tr(std::string_view("ends in {0}").substr(0, 10), {"a"}), "ends in {0");
}

// Wishes are tried in order: fr_FR has no match, so de_CH gives "de" before en_US is looked at.
// Another region of the same language will do, as zh_TW gives zh_CN, but "d" is no match for "de".
TEST(ChooseLanguage, TakesTheFirstWantedLanguageTheGameHas) {
  const std::vector<std::string> available{"en", "de", "zh_CN"};
  struct Case {
    std::vector<std::string> wanted;
    const char* chosen;
  } cases[] = {
      {{"de_DE"}, "de"},
      {{"de-AT"}, "de"},
      {{"zh"}, "zh_CN"},
      {{"zh_CN.UTF-8"}, "zh_CN"},
      {{"ZH-cn"}, "zh_CN"},
      {{"zh_TW"}, "zh_CN"},
      {{"fr_FR", "de_CH", "en_US"}, "de"},
      {{"en_GB", "de"}, "en"},
      {{"C"}, "en"},
      {{"", "POSIX"}, "en"},
      {{}, "en"},
      {{"d"}, "en"},
  };
  for (const Case& c : cases) {
    std::string wanted;
    for (const std::string& w : c.wanted) wanted += w + " ";
    EXPECT_EQ(engine::ChooseLanguage(c.wanted, available, "en"), c.chosen) << wanted;
  }
}

// The locale variables by their precedence: GNU's LANGUAGE list first, then LC_ALL over
// LC_MESSAGES over LANG; an empty variable counts as unset.
TEST(SystemLanguages, FollowTheLocaleVariablesByPrecedence) {
  // In the row with LC_ALL set to C.UTF-8 the answer is English although LANG names German: the
  // variable that wins is not passed over for a weaker one.
  struct Case {
    const char *language, *all, *messages, *lang;
    const char* chosen;
  } cases[] = {
      {"", "", "", "de_AT.UTF-8", "de"},
      {"", "", "zh_CN.UTF-8", "de_AT.UTF-8", "zh_CN"},
      {"", "de_DE.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", "de"},
      {"fr:zh_CN:de", "de_DE.UTF-8", "", "", "zh_CN"},
      {"", "C.UTF-8", "", "de_DE.UTF-8", "en"},
      {"", "", "", "", "en"},  // none set: the desktop's choice, which on this system is the same variables
  };
  const std::vector<std::string> available{"en", "de", "zh_CN"};
  for (const Case& c : cases) {
    ::setenv("LANGUAGE", c.language, 1);
    ::setenv("LC_ALL", c.all, 1);
    ::setenv("LC_MESSAGES", c.messages, 1);
    ::setenv("LANG", c.lang, 1);
    EXPECT_EQ(engine::ChooseLanguage(engine::SystemLanguages(), available, "en"), c.chosen)
        << c.language << "|" << c.all << "|" << c.messages << "|" << c.lang;
  }
  // The environment belongs to the process, so later tests would otherwise see the last row's
  // values.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(variable);
}

}  // namespace
