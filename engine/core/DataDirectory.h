#pragma once
// Where the player's data lives by default: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.

#include <filesystem>
#include <string>

namespace engine {

// Creates the directory when missing; an empty path when neither variable gives a home.
std::filesystem::path DefaultDataDirectory(const std::string& appName);

}  // namespace engine
