#pragma once
// Finds the folder of the game's authored data files for this run: given, installed, beside the
// executable or in the source tree, the first that holds them.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct AssetsLookup {
  std::filesystem::path folder;               // empty when no place holds the data files
  std::string how;                            // how it was found, for the start-up log
  std::vector<std::filesystem::path> looked;  // the places tried, in order, up to the one found
};

// `given` is --assets (only that place is tried when it is set); `installedFromExecutable` is where an
// installed game's data lie relative to the executable's folder.
AssetsLookup FindAssets(const std::filesystem::path& given, const std::filesystem::path& executable,
                        const std::filesystem::path& installedFromExecutable, const std::filesystem::path& sourceTree);

// The running program's own file, whatever the name it was started by; `argv0` when the system does not say.
std::filesystem::path RunningExecutable(const char* argv0);

}  // namespace app
