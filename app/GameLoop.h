#pragma once
// Starts the engine for the given options and runs frames until the game ends.

#include "app/Options.h"

namespace app {

// The process exit code: 0 after a normal end, 1 when the game could not start.
int RunGame(const Options& options, const char* executablePath);

}  // namespace app
