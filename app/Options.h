#pragma once
// The command line of the game.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  std::optional<int> frames;  // stop after this many frames
  uint32_t seed = 0;
  std::string dataDir;     // empty: the platform default
  std::string assetsDir;   // empty: installed, next to the executable, else the source tree
  std::string screenshot;  // with frames: write the last frame here
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  bool mute = false;
  int matches = 0;              // headless: play this many whole matches, then exit
  bool autoplay = false;        // a bot steers the player's leader
  int people = 0;               // neutral people in the arena; 0: the arena's authored total
  std::string arena = "arena";  // the arena played: assets/arena/<arena>.json
  std::string report;           // write the run's JSON report here ("-": standard output)
  // How the desktop's simulated ads fill: "videos" (rewarded videos in a second, interstitials
  // never), "ready", "slow" or "none" (every placement alike).
  std::string ads = "videos";
  std::string record;  // write the run's input and state hashes here
  std::string replay;  // play this recording back instead of the devices, and check it
  std::string plot;    // headless: write charts of the matches into this folder
};

struct ParseResult {
  enum class Outcome { Run, Exit } outcome = Outcome::Run;
  int exitCode = 0;
  Options options;
};

// An arena is named by a plain word (letters, digits, '-', '_'), never a path.
bool IsArenaName(const std::string& name);

// --help and --version print and ask to exit 0; wrong flags print usage and ask to exit 2.
ParseResult ParseOptions(int argc, char** argv);

}  // namespace app
