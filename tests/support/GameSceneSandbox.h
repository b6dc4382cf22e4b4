#pragma once
// What a test of the whole game scene stands on: the source assets and tables over an empty data
// folder, a fixed midday wall clock and a seeded random service, put back when the test is done.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/AppPaths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"

class GameSceneSandbox {
 public:
  // Where the player record lives: the store in memory, or a file in the data folder as the app keeps it.
  enum class Record { InMemory, InDataFolder };

  void Enter(uint32_t seed, Record record = Record::InMemory) {
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, folder());
    keepsRecordInFolder = record == Record::InDataFolder;
    if (keepsRecordInFolder) engine::Prefs::Open(folder());
    game::BaseArchive<>::UseFolders(folder(), THRONG_SOURCE_ASSETS);
    game::ConfigControl::ResetForTests();
    previousClock = engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::LocalDateTime{2026, 6, 1, 12}));
    engine::Random::InitState(seed);
    engine::Application::ResetQuit();
    entered = true;
  }
  // Tears the scene down first, so nothing of it writes to a closed record or reads the test's clock.
  void Leave() {
    engine::Runtime::Reset();
    if (!entered) return;
    if (keepsRecordInFolder) engine::Prefs::Close();
    engine::Clock::Set(previousClock);
    entered = false;
  }
  // A test stopped by a failed assertion still gives the clock and the record back.
  ~GameSceneSandbox() {
    if (entered) Leave();
  }
  const std::filesystem::path& folder() const { return data.path(); }

 private:
  ScratchDirectory data;
  bool entered = false;
  bool keepsRecordInFolder = false;
  std::shared_ptr<engine::WallClock> previousClock;
};
