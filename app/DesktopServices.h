#pragma once
// Chooses the desktop host app for a run (how its ads fill, where its analytics go, whether it
// rumbles) and tells it when the app goes to the background, as a phone's app would hear.

#include <filesystem>
#include <string>

#include "app/Options.h"
#include "engine/host/DesktopAds.h"

namespace app {

// How the simulated ads fill for an --ads value ("videos", "ready", "slow" or "none").
engine::DesktopAdSettings AdSettingsFor(const std::string& ads);

// `dataDir` empty: analytics are only logged.
void UseDesktopHost(const Options& options, const std::filesystem::path& dataDir);

// The window lost (true) or regained the player's attention; the game hears of it at once,
// between frames, even though no frame runs while the window is in the background.
void SetInBackground(bool background);

// A run ends as a phone's app does: it goes to the background first, unless it is there already.
void EndDesktopRun();

}  // namespace app
