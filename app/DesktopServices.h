#pragma once
// Chooses the desktop host app for a run: how its ads fill, where its analytics go, whether it rumbles.

#include <filesystem>

#include "app/Options.h"

namespace app {

// `dataDir` empty: analytics are only logged.
void UseDesktopHost(const Options& options, const std::filesystem::path& dataDir);

}  // namespace app
