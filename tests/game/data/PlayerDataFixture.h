#pragma once
// A fresh data directory for the player record and the tables, a manual wall clock, and helpers to write table
// documents.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"

class PlayerDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Open(dir.path());
    UseShippedTables(true);
    previousClock = engine::Clock::Set(clock);
    game::PlayerData::notices.uplevel = false;
    game::PlayerData::notices.skinids.clear();
  }
  void TearDown() override {
    engine::Prefs::Close();
    engine::Clock::Set(previousClock);
    ReloadTables();
  }

  // The source tree's shipped tables, or an empty shipped folder.
  void UseShippedTables(bool shipped) {
    game::BaseArchive<>::UseFolders(dir.path(),
                                    shipped ? std::filesystem::path(THRONG_SOURCE_ASSETS) : dir / "no-assets");
    ReloadTables();
  }
  // As on a new start: the tables are read again on next use.
  static void ReloadTables() {
    if (game::ConfigControl* control = game::ConfigControl::instance()) engine::DestroyImmediate(control);
    game::ConfigControl::ResetForTests();
  }
  std::filesystem::path DeviceTable(const std::string& name) const {
    return dir / "Config" / "Json" / (name + ".json");
  }
  void WriteDeviceTable(const std::string& name, const std::string& text) {
    ScratchDirectory::Write(DeviceTable(name), text);
    ReloadTables();
  }
  static game::ConfigControl& Tables() { return *game::ConfigControl::instance(); }

  ScratchDirectory dir;
  std::shared_ptr<engine::ManualWallClock> clock =
      std::make_shared<engine::ManualWallClock>(engine::LocalDateTime{2026, 3, 14, 21, 30, 0, 0});
  std::shared_ptr<engine::WallClock> previousClock;
};
