/*
 * Checks where a configuration table comes from and what its rows hold. A readable device document
 * is preferred to the shipped one, and an empty table stands in when neither exists. Tests set up
 * the device document or the shipped folder through the fixture, which also drops the loaded
 * tables, so the next Tables() call reads from disk again. The last two tests leave the device
 * folder empty and check the shipped rows themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataFixture.h"
#include "game/data/SkinUnlockType.h"

using engine::LogCapture;
using engine::LogLevel;
using game::SkinUnlockType;

namespace {

class ConfigTables : public PlayerDataFixture {
 protected:
  // With auto-write on, loading the level table reads the shipped one and leaves a copy on the device.
  void ExpectTheShippedLevelTableCopiedToTheDevice() {
    // The switch is static and would outlast the test, so it is on only for this one load and goes
    // off again before the checks.
    game::LevelConfig::SetAutoWriteSingle(true);
    game::LevelConfig table = game::LevelConfig::LoadArchiveJson();
    game::LevelConfig::SetAutoWriteSingle(false);
    EXPECT_EQ(table.dataMaps.size(), 100u);
    // Comparing the whole text shows that the copy is verbatim, not the parsed rows written out
    // again.
    EXPECT_EQ(ScratchDirectory::Read(DeviceTable("LevelConfig")),
              ScratchDirectory::Read(std::filesystem::path(THRONG_SOURCE_ASSETS) / "Config/Json/LevelConfig.json"));
  }
};

TEST_F(ConfigTables, DeviceDocumentWinsAndShippedOnesAreNotCopiedToTheDevice) {
  // Two rows, against a hundred in the shipped table, make it plain which document was read.
  WriteDeviceTable("LevelConfig", R"({"dataMaps":[{"id":1,"exp":777},{"id":2,"exp":5}]})");
  ASSERT_TRUE(Tables().LevelConf().GetValueById(1));
  EXPECT_EQ(Tables().LevelConf().GetValueById(1)->exp, 777);
  EXPECT_EQ(Tables().LevelConf().GetAllValue().size(), 2u);
  EXPECT_FALSE(Tables().SkinConf().dataMaps.empty()) << "the shipped skin table";
  // Looked at only after SkinConf() has loaded the shipped table, since a copy could not exist
  // before that.
  EXPECT_FALSE(std::filesystem::exists(DeviceTable("SkinConfig")));
}

TEST_F(ConfigTables, ShippedDocumentIsCopiedToTheDeviceWhenAutoWriteIsOn) {
  ExpectTheShippedLevelTableCopiedToTheDevice();
}

TEST_F(ConfigTables, WithNoDocumentAnywhereAnEmptyOneIsWrittenAndUsedFromThenOn) {
  UseShippedTables(false);
  {
    // The inner scope ends this capture before the reload, so the message of the first load cannot
    // be mistaken for one from the second.
    LogCapture log;
    EXPECT_TRUE(Tables().LevelConf().dataMaps.empty());
    EXPECT_TRUE(log.Contains("在Config/Json/LevelConfig 中没有找到配置表"));
    EXPECT_FALSE(Tables().LevelConf().GetValueById(1));
    EXPECT_TRUE(log.Contains("没有找到id =1 的识别配置 "));
  }
  EXPECT_EQ(ScratchDirectory::Read(DeviceTable("LevelConfig")), R"({"dataMaps":[]})");
  ReloadTables();  // a later start
  LogCapture log;
  EXPECT_TRUE(Tables().LevelConf().dataMaps.empty());
  EXPECT_FALSE(log.Contains("在Config/Json/LevelConfig 中没有找到配置表")) << "read from the device now";
  EXPECT_FALSE(Tables().LevelConf().GetValueById(1));
}

TEST_F(ConfigTables, EmptyStandInWrittenWhileNothingWasShippedGivesWayToAShippedTableThatReturns) {
  UseShippedTables(false);
  EXPECT_TRUE(Tables().SkinConf().dataMaps.empty());
  ASSERT_TRUE(std::filesystem::exists(DeviceTable("SkinConfig")));
  UseShippedTables(true);  // the game's files are whole again
  ReloadTables();
  EXPECT_FALSE(Tables().SkinConf().dataMaps.empty());
  EXPECT_EQ(Tables().SkinConf().sourceFile,
            (std::filesystem::path(THRONG_SOURCE_ASSETS) / "Config/Json/SkinConfig.json").string());
  WriteDeviceTable("SkinConfig", R"({"dataMaps": []})");  // written by hand, not our empty table: it wins
  ReloadTables();
  EXPECT_TRUE(Tables().SkinConf().dataMaps.empty());
}

TEST_F(ConfigTables, WithAutoWriteOnAShippedTableThatReturnsReplacesTheEmptyStandIn) {
  UseShippedTables(false);
  EXPECT_TRUE(Tables().LevelConf().dataMaps.empty());
  ASSERT_EQ(ScratchDirectory::Read(DeviceTable("LevelConfig")), R"({"dataMaps":[]})");
  UseShippedTables(true);
  ExpectTheShippedLevelTableCopiedToTheDevice();
}

TEST_F(ConfigTables, ASaveThatCannotReplaceTheDocumentFailsAndLeavesNoTemporaryFile) {
  // A folder where the document should be: the rename over it fails.
  ScratchDirectory::Write(DeviceTable("LevelConfig") / "kept", "x");
  LogCapture log;
  EXPECT_FALSE(game::LevelConfig::SaveText("LevelConfig", R"({"dataMaps":[]})"));
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
  std::filesystem::path temporary = DeviceTable("LevelConfig");
  // += appends to the file name itself, giving LevelConfig.json.tmp; /= would name an entry inside
  // the folder.
  temporary += ".tmp";
  EXPECT_FALSE(std::filesystem::exists(temporary));
  // The failed save must not clear away what stood in its place either.
  EXPECT_EQ(ScratchDirectory::Read(DeviceTable("LevelConfig") / "kept"), "x");
}

TEST_F(ConfigTables, UnreadableDeviceDocumentIsReportedWithItsPositionAndLeftAsItIs) {
  struct Case {
    const char* name;
    std::string text;
    const char* where;
  };
  // The length is passed because the text holds zero bytes; without it the string would end at the
  // first one.
  const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  for (const Case& c : {Case{"truncated", "{\"dataMaps\": [{\"id\": 1, \"exp\": 9},\n  {\"id\": 2", "line 2"},
                        Case{"binary", binary, "line 1, column 1"},
                        Case{"wrong member type", R"({"dataMaps": [{"id": 1, "exp": "ten"}]})", "dataMaps[0].exp"},
                        Case{"not an object", "[1, 2, 3]", "line 1"},
                        Case{"number too large", "{\"dataMaps\": [{\"id\": 1,\n \"exp\": 1e400}]}", "line 2"}}) {
    SCOPED_TRACE(c.name);
    // Writing also reloads the tables, so each case is parsed afresh rather than answered from the
    // one before.
    WriteDeviceTable("LevelConfig", c.text);
    LogCapture log;
    const game::LevelConfig& levels = Tables().LevelConf();
    EXPECT_EQ(levels.dataMaps.size(), 100u) << "the shipped table is used instead";
    // An ASSERT, because back() below needs at least one line. The error must also be the last
    // line logged, as that is the one examined.
    ASSERT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
    const std::string& line = log.lines().back().text;
    EXPECT_NE(line.find(DeviceTable("LevelConfig").string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.where), std::string::npos) << line;
    EXPECT_EQ(ScratchDirectory::Read(DeviceTable("LevelConfig")), c.text) << "the player's file is never overwritten";
  }
}

TEST_F(ConfigTables, UnreadableDeviceDocumentWithNothingShippedGivesAnEmptyTableAndWritesNothing) {
  UseShippedTables(false);
  // A missing document is replaced by a written empty table, but one that exists and cannot be
  // parsed keeps its text, so the player can still repair it.
  WriteDeviceTable("SkinConfig", "{\"dataMaps\": [");
  LogCapture log;
  EXPECT_TRUE(Tables().SkinConf().dataMaps.empty());
  EXPECT_GE(log.CountAtLeast(LogLevel::Error), 1u);
  EXPECT_EQ(ScratchDirectory::Read(DeviceTable("SkinConfig")), "{\"dataMaps\": [");
}

TEST_F(ConfigTables, LookupsTakeTheFirstMatchingRow) {
  // The two rows with resid 4 differ in describe, which shows which one was taken. The row with
  // resid 5 has a member the table does not know and lacks tips, and neither may fail the load.
  WriteDeviceTable("SkinConfig", R"({"dataMaps":[{"resid":4,"use":1,"describe":"first"},{"resid":4,"use":2},
                                     {"resid":5,"unknown":true}]})");
  ASSERT_TRUE(Tables().SkinConf().GetValueByResId(4));
  EXPECT_EQ(Tables().SkinConf().GetValueByResId(4)->describe, "first");
  EXPECT_EQ(Tables().SkinConf().GetValueByResId(5)->tips, "") << "a missing text is empty";
  LogCapture log;
  EXPECT_FALSE(Tables().SkinConf().GetValueByResId(6));
  EXPECT_TRUE(log.Contains("没有找到id =6 的识别配置 "));
}

// The tables we ship are data the rest of the game relies on.
TEST_F(ConfigTables, ShippedLevelTableCoversLevelsOneToAHundredWithGrowingNeeds) {
  const auto& rows = Tables().LevelConf().dataMaps;
  ASSERT_GE(rows.size(), 100u);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Ids run without gaps in row order: the row at index 0 is level 1, the row at index 99 level
    // 100.
    EXPECT_EQ(rows[i].id, static_cast<int>(i) + 1);
    EXPECT_GT(rows[i].exp, 0);
    if (i > 0) {
      // Equal needs on neighbouring levels are allowed; only a drop fails.
      EXPECT_GE(rows[i].exp, rows[i - 1].exp);
    }
  }
}

TEST_F(ConfigTables, ShippedSkinTableHasEveryUnlockTypeAndReadableTexts) {
  const auto& rows = Tables().SkinConf().dataMaps;
  std::set<int> resids, types;
  for (const game::SkinValue& row : rows) {
    SCOPED_TRACE(row.resid);
    EXPECT_TRUE(resids.insert(row.resid).second) << "resource ids are unique";
    EXPECT_GT(row.resid, 0) << "0 means no body";
    types.insert(row.unlock);
    EXPECT_FALSE(row.describe.empty());
    EXPECT_FALSE(row.img.empty());
    EXPECT_GT(row.use, 0) << "the shop divides progress by it";
    if (row.unlock == static_cast<int>(SkinUnlockType::Collect)) {
      EXPECT_NE(row.tips.find("{0}"), std::string::npos);
      EXPECT_NE(row.tips.find("{1}"), std::string::npos);
    }
  }
  // Comparing whole sets fails both when a type has no skin and when a row carries a type outside
  // 1 to 7.
  EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_GE(rows.size(), 9u) << "eight robots and the player wear different skins";
  ASSERT_TRUE(Tables().SkinConf().GetValueByResId(game::PlayerData::DEFULTSKINID));
  EXPECT_EQ(Tables().SkinConf().GetValueByResId(game::PlayerData::DEFULTSKINID)->unlock,
            static_cast<int>(SkinUnlockType::Free));
}

}  // namespace
