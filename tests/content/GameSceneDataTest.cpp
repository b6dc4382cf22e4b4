/*
 * Feeds small JSON texts through the scene data loader and checks what reaches the game's
 * components and what is reported. The fixture's tests go through Load, which writes a scratch
 * file, creates fresh components and reads the file into them; log expectations rely on a capture
 * that is opened before the load. Wrong types are expected in the log, while negative tunables are
 * expected in the configuration's own problem text. The start panel tests call the loader directly
 * with a single target.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include "content/match/GameSceneData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/ScratchDirectory.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/roster/GameConfig.h"
#include "game/startup/MainMono.h"

using game::PanelName;

namespace {

// The components one load filled. Read them before the next runtime reset, since each loop resets
// after its checks and loads again.
struct Loaded {
  game::GameConfig* config;
  game::InfectiousSystem* contacts;
};

class GameSceneData : public ::testing::Test {
 protected:
  void TearDown() override { engine::Runtime::Reset(); }

  // Each call writes to the same path and makes new components, so no value from an earlier case
  // can pass for one read now. Open a log capture before calling this if the messages matter,
  // because the loading happens here.
  Loaded Load(const std::string& text) {
    ScratchDirectory::Write(file(), text);
    Loaded loaded{engine::SceneObject::Create("config")->AddComponent<game::GameConfig>(),
                  engine::SceneObject::Create("contacts")->AddComponent<game::InfectiousSystem>()};
    content::GameSceneTargets targets;
    targets.config = loaded.config;
    targets.contacts = loaded.contacts;
    content::LoadGameSceneData(file(), targets);
    return loaded;
  }
  std::filesystem::path file() const { return dir / "Game.json"; }

  ScratchDirectory dir;
};

// One wrong value costs that value only, and the log says which file and member it was.
TEST_F(GameSceneData, WrongValueKeepsItsDefaultTheRestIsReadAndTheLogNamesFileAndMember) {
  // The path is the full place of the fault, with list positions counted from zero: in [2, "x"]
  // the bad entry is the second, so the log must say awardWheelTime[1].
  struct Case {
    const char* member;  // written with a wrong value
    const char* value;
    const char* path;  // as the log must name it
  };
  const game::GameConfig defaults;
  // The cases cover text for a number, a fraction and an overflow for an int (1e12 is far above
  // the roughly 2.1e9 a 32-bit int holds), a vector one coordinate short, a bad list entry, and
  // faults nested inside a list and an object.
  for (const Case& c :
       {Case{"playerSpeed", "\"fast\"", "gameConfig.playerSpeed"}, Case{"robotNum", "2.5", "gameConfig.robotNum"},
        Case{"robotNum", "1e12", "gameConfig.robotNum"}, Case{"followOffset", "[1, 2]", "gameConfig.followOffset"},
        Case{"awardWheelTime", "[2, \"x\"]", "gameConfig.awardWheelTime[1]"},
        Case{"resCfg", "[{\"id\": 1, \"path\": \"P\", \"color\": \"red!\"}]", "gameConfig.resCfg[0].color"},
        Case{"cameraParamter", "{\"minX\": true}", "gameConfig.cameraParamter.minX"}}) {
    SCOPED_TRACE(c.member);
    engine::LogCapture log;
    // The wrong member is placed between two good ones and followed by another section, so a
    // loader that gave up at the first fault would lose robotReliveTime or infectiousRange.
    Loaded loaded = Load(std::string(R"({"gameConfig": {"robotSpeed": 4.5, ")") + c.member + "\": " + c.value +
                         R"(, "robotReliveTime": 2}, "infectiousSystem": {"infectiousRange": 3}})");
    EXPECT_EQ(loaded.config->robotSpeed, 4.5f) << "read before the wrong member";
    EXPECT_EQ(loaded.config->robotReliveTime, 2.0f) << "read after it";
    EXPECT_EQ(loaded.contacts->infectiousRange, 3.0f) << "another section";
    // These three are compared in every case, whichever member was wrong, so they also show that a
    // fault elsewhere leaves them alone.
    EXPECT_EQ(loaded.config->playerSpeed, defaults.playerSpeed);
    EXPECT_EQ(loaded.config->robotNum, defaults.robotNum);
    EXPECT_EQ(loaded.config->awardWheelTime, defaults.awardWheelTime);
    // Exactly one error is allowed, so a single fault must not be reported twice. The assertion
    // also guarantees that there is a last line to look at below.
    ASSERT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1u);
    const std::string& line = log.lines().back().text;
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.path), std::string::npos) << line;
    engine::Runtime::Reset();
  }
}

TEST_F(GameSceneData, TheStartsProtectionAndTheRivalColourMarginAreReadAndOffByDefault) {
  const game::GameConfig defaults;
  EXPECT_EQ(defaults.playerProtectTime, 0) << "without data, no protection";
  EXPECT_EQ(defaults.rivalColourMargin, 0) << "and every skin may be drawn";
  Loaded loaded = Load(R"({"gameConfig": {"playerProtectTime": 4.5, "rivalColourMargin": 28}})");
  EXPECT_EQ(loaded.config->playerProtectTime, 4.5f);
  EXPECT_EQ(loaded.config->rivalColourMargin, 28.0f);
}

TEST_F(GameSceneData, EveryTunableOfTheMatchIsReadFromItsOwnMember) {
  using Config = game::GameConfig;
  // Each table pairs a JSON name with a pointer to the member it must fill, and drives both the
  // writing and the checking. A new tunable needs just one row, in the table of its type.
  const std::pair<const char*, float Config::*> numbers[] = {
      {"playerSpeed", &Config::playerSpeed},
      {"playerAcceleration", &Config::playerAcceleration},
      {"playerAngleSpeed", &Config::playerAngleSpeed},
      {"robotSpeed", &Config::robotSpeed},
      {"robotReliveTime", &Config::robotReliveTime},
      {"robotAcceleration", &Config::robotAcceleration},
      {"robotAngleSpeed", &Config::robotAngleSpeed},
      {"robotSearchRadius", &Config::robotSearchRadius},
      {"robotSearchInterval", &Config::robotSearchInterval},
      {"robotPursuitRadius", &Config::robotPursuitRadius},
      {"robotPursuitTime", &Config::robotPursuitTime},
      {"playerProtectTime", &Config::playerProtectTime},
      {"rivalColourMargin", &Config::rivalColourMargin},
      {"freeSpeed", &Config::freeSpeed},
      {"freeAccleration", &Config::freeAccleration},
      {"freeAngleSpeed", &Config::freeAngleSpeed},
      {"freeSpeedMultiply", &Config::freeSpeedMultiply},
      {"followerSpeedOffset", &Config::followerSpeedOffset},
      {"roleColliderRadius", &Config::roleColliderRadius},
  };
  const std::pair<const char*, int Config::*> whole[] = {{"playerResID", &Config::playerResID},
                                                         {"robotNum", &Config::robotNum},
                                                         {"maxStartMembers", &Config::maxStartMembers},
                                                         {"freeResID", &Config::freeResID},
                                                         {"collectResID", &Config::collectResID}};
  const std::pair<const char*, engine::Vector3 Config::*> points[] = {{"playerBornPos", &Config::playerBornPos},
                                                                      {"playerBornAngle", &Config::playerBornAngle},
                                                                      {"followOffset", &Config::followOffset}};
  // Each member gets a value of its own, so one read into the wrong place shows too.
  std::ostringstream text;
  text << R"({"gameConfig": {)";
  // The counter runs on through all three tables: the floats get 11.5 to 29.5, the ints 30 to 34,
  // and the points an x of 35 to 37. Halves are exact in a float, so the checks can compare for
  // equality.
  int value = 11;
  for (const auto& [name, member] : numbers) text << '"' << name << "\": " << value++ << ".5, ";
  for (const auto& [name, member] : whole) text << '"' << name << "\": " << value++ << ", ";
  for (const auto& [name, member] : points) text << '"' << name << "\": [" << value++ << ", 0, 1], ";
  // Each loop leaves a comma behind, so this fixed part must come last to end the object properly.
  text << R"("robotResIDs": [4, 5], "awardWheelTime": [3, 4]}})";
  engine::LogCapture log;
  Loaded loaded = Load(text.str());
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u) << text.str();
  // Restarting at 11 and walking the tables in the writing order reproduces each value. Reordering
  // the loops in one place only would break the match.
  value = 11;
  for (const auto& [name, member] : numbers) EXPECT_EQ(loaded.config->*member, value++ + 0.5f) << name;
  for (const auto& [name, member] : whole) EXPECT_EQ(loaded.config->*member, value++) << name;
  for (const auto& [name, member] : points) {
    EXPECT_EQ(loaded.config->*member, engine::Vector3(static_cast<float>(value++), 0, 1)) << name;
  }
  EXPECT_EQ(loaded.config->robotResIDs, (std::vector<int>{4, 5}));
  EXPECT_EQ(loaded.config->awardWheelTime, (std::vector<int>{3, 4}));
}

TEST_F(GameSceneData, TextThatIsNotJsonLeavesEveryDefaultAndSaysWhere) {
  // In turn: an empty file, an object cut off before its value, a number beyond the range of a
  // double (about 1.8e308), and well-formed JSON whose top level is a list instead of an object.
  for (const char* text : {"", "{\"gameConfig\": {\"robotNum\": ", "{\"gameConfig\": {\"robotSpeed\": 1e400}}", "[]"}) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    Loaded loaded = Load(text);
    EXPECT_EQ(loaded.config->robotSpeed, game::GameConfig().robotSpeed);
    ASSERT_GE(log.CountAtLeast(engine::LogLevel::Error), 1u);
    EXPECT_NE(log.lines().back().text.find(file().string()), std::string::npos) << log.lines().back().text;
    engine::Runtime::Reset();
  }
}

// A tunable that no match can be played with is not quietly used: it keeps its default, and the
// first one is the configuration's problem, which stops the match with the file and member.
TEST_F(GameSceneData, ANegativeTunableKeepsItsDefaultAndIsTheProblemThatStopsTheMatch) {
  struct Case {
    const char* section;
    const char* member;
    const char* value;
  };
  const Case cases[] = {
      {"gameConfig", "playerSpeed", "-9"},
      {"gameConfig", "playerAcceleration", "-1"},
      {"gameConfig", "playerAngleSpeed", "-1"},
      {"gameConfig", "robotSpeed", "-1"},
      {"gameConfig", "robotReliveTime", "-6"},
      {"gameConfig", "robotAcceleration", "-1"},
      {"gameConfig", "robotAngleSpeed", "-1"},
      {"gameConfig", "robotSearchRadius", "-1"},
      {"gameConfig", "robotSearchInterval", "-1"},
      {"gameConfig", "robotPursuitRadius", "-1"},
      {"gameConfig", "robotPursuitTime", "-1"},
      {"gameConfig", "robotNum", "-1"},
      {"gameConfig", "maxStartMembers", "-1"},
      {"gameConfig", "freeSpeed", "-1"},
      {"gameConfig", "freeAccleration", "-1"},
      {"gameConfig", "freeAngleSpeed", "-1"},
      {"gameConfig", "freeSpeedMultiply", "-1"},
      {"gameConfig", "roleColliderRadius", "-1.3"},
      {"gameConfig", "awardWheelTime", "[2, -10, 90]"},
      {"infectiousSystem", "infectiousRange", "-1"},
      {"infectiousSystem", "nonNnfectiousTime", "-0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    Loaded loaded = Load(std::string("{\"") + c.section + "\": {\"" + c.member + "\": " + c.value + "}}");
    // The closing colon pins the whole member name. A negative list entry is named by its list
    // without an index, unlike a wrong type, and a fault in the infectiousSystem section is also
    // reported through the config.
    const std::string place = std::string("Game.json: ") + c.section + "." + c.member + ": ";
    EXPECT_NE(loaded.config->valueProblem.find(place), std::string::npos) << loaded.config->valueProblem;
    EXPECT_EQ(loaded.config->Problem(), loaded.config->valueProblem) << "it comes before the arena's";
    engine::Runtime::Reset();
  }
  const game::GameConfig defaults;
  // Two negatives in one file: both members keep their defaults, but only robotReliveTime, written
  // first, appears in the message. The zeros show that the limit itself is accepted.
  Loaded loaded =
      Load(R"({"gameConfig": {"robotReliveTime": -6, "robotNum": -2, "playerSpeed": 0, "awardWheelTime": [0, 5]}})");
  EXPECT_EQ(loaded.config->robotReliveTime, defaults.robotReliveTime);
  EXPECT_EQ(loaded.config->robotNum, defaults.robotNum);
  EXPECT_EQ(loaded.config->playerSpeed, 0.0f) << "zero is a value a match can have";
  EXPECT_EQ(loaded.config->awardWheelTime, (std::vector<int>{0, 5})) << "in a list too";
  EXPECT_EQ(loaded.config->valueProblem,
            file().string() + ": gameConfig.robotReliveTime: -6 is negative; a match needs 0 or more")
      << "the first one is named";
}

TEST(StartPanel, ComesFromTheSceneData) {
  struct Case {
    const char* text;
    PanelName opened;
    // Whether the entry loads without an error. A missing member counts as read, since leaving it
    // out is allowed.
    bool read;
  } cases[] = {
      {R"({"mainMono": {"openPanel": "HomePanel"}})", PanelName::HomePanel, true},
      {R"({"mainMono": {"openPanel": "LoadingPanel"}})", PanelName::LoadingPanel, true},
      {R"({"mainMono": {"openPanel": "None"}})", PanelName::None, true},
      {R"({"mainMono": {}})", PanelName::GamePanel, true},
      {R"({"mainMono": {"openPanel": "Nowhere"}})", PanelName::GamePanel, false},
      {R"({"mainMono": {"openPanel": 3}})", PanelName::GamePanel, false},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchDirectory::Write(dir / "Game.json", c.text);
    auto* main = engine::SceneObject::Create("MainMono")->AddComponent<game::MainMono>();
    // No case asks for GamePanel, so finding it afterwards means the loader left the member
    // untouched.
    main->openPanel = PanelName::GamePanel;  // what an unreadable entry leaves
    engine::LogCapture log;
    // A bad entry keeps its default and the rest of the file is read.
    EXPECT_TRUE(content::LoadGameSceneData(dir / "Game.json", {.mainMono = main}));
    EXPECT_EQ(main->openPanel, c.opened);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), c.read ? 0u : 1u);
  }
}

TEST(StartPanel, TheShippedSceneStartsOnTheLoadingScreen) {
  auto* main = engine::SceneObject::Create("MainMono")->AddComponent<game::MainMono>();
  // Reads the real asset instead of a scratch copy, so changing the opening panel in the scene
  // file means changing this test too.
  ASSERT_TRUE(
      content::LoadGameSceneData(std::filesystem::path(THRONG_SOURCE_ASSETS) / "scenes/Game.json", {.mainMono = main}));
  EXPECT_EQ(main->openPanel, PanelName::LoadingPanel);
}

}  // namespace
