/*
 * Resolves the per-user data directory from the environment and tries to create it.
 */
#include "engine/core/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path DefaultDataDirectory(const std::string& appName) {
  std::filesystem::path base;
  // A variable set to an empty string counts as unset, so an empty XDG_DATA_HOME falls through to
  // HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  std::filesystem::path dir = base / appName;
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

}  // namespace engine
