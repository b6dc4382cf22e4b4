#include "app/AssetsLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/ScratchDirectory.h"

namespace {

// An installed game's layout, its data beside its folder as Debian places them, next to a build
// folder with a copy of the data and a source tree.
TEST(AssetsLookup, TakesTheFirstPlaceThatHoldsTheScenes) {
  ScratchDirectory root;
  const std::filesystem::path executable = root / "usr/games/throng";
  const std::filesystem::path installed = root / "usr/share/games/throng";
  const std::filesystem::path beside = root / "usr/games/assets";
  const std::filesystem::path source = root / "src/assets";
  const std::filesystem::path given = root / "mine";
  struct Case {
    std::vector<std::filesystem::path> holding;  // folders that hold scenes/
    std::vector<std::filesystem::path> empty;    // folders that exist without them
    std::filesystem::path given;
    std::filesystem::path found;
    std::string how;
  } cases[] = {
      {{installed, beside, source}, {}, {}, installed, "installed"},
      {{beside, source}, {installed}, {}, beside, "beside the executable"},
      {{source}, {installed, beside}, {}, source, "in the source tree"},
      {{}, {installed, beside, source}, {}, {}, ""},
      {{given, installed}, {}, given, given, "given by --assets"},
      // A folder given by the player is not second-guessed with another.
      {{installed}, {given}, given, {}, ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(root.path() / "usr");
    std::filesystem::remove_all(root.path() / "src");
    std::filesystem::remove_all(given);
    std::filesystem::create_directories(executable.parent_path());
    for (const auto& folder : c.holding) std::filesystem::create_directories(folder / "scenes");
    for (const auto& folder : c.empty) std::filesystem::create_directories(folder);
    app::AssetsLookup lookup = app::FindAssets(c.given, executable, THRONG_INSTALLED_ASSETS, source);
    SCOPED_TRACE(c.how.empty() ? "nothing found" : c.how);
    EXPECT_EQ(lookup.folder, c.found);
    EXPECT_EQ(lookup.how, c.how);
    // The error names every place tried.
    if (c.found.empty()) {
      EXPECT_EQ(lookup.looked.size(), c.given.empty() ? 3u : 1u);
    }
  }
}

}  // namespace
