/*
 * Turns the command line into an Options value and tells the caller whether to run or exit. CLI11
 * fills the fields and runs the validators while parsing; checks that involve the window text or
 * two flags together follow once parsing has succeeded. Both kinds of failure are thrown as CLI11
 * parse errors, so one handler prints the message and usage. The arena name rule is shared with
 * the reader of recordings.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

namespace {

// CLI11's own range messages print the whole range of the type; these say what is wanted in words.
const CLI::Validator kPositiveWhole(
    [](std::string& text) {
      // %n stores how many characters were read, so trailing text is caught: "12x" reads 12 with
      // used at 2, but the text has 3 characters. The upper bound is the largest 32-bit int, as
      // the value ends up in one. An empty result tells CLI11 the text is valid.
      long long value = 0;
      int used = 0;
      if (std::sscanf(text.c_str(), "%lld%n", &value, &used) != 1 || used != static_cast<int>(text.size()) ||
          value < 1 || value > 2147483647)
        return std::string("must be a positive whole number");
      return std::string();
    },
    "N");

const CLI::Validator kSeed(
    [](std::string& text) {
      unsigned long long value = 0;
      int used = 0;
      // The minus sign is refused by hand because %llu accepts one and wraps the value round to a
      // large unsigned number.
      if (text.empty() || text[0] == '-' || std::sscanf(text.c_str(), "%llu%n", &value, &used) != 1 ||
          used != static_cast<int>(text.size()) || value > 4294967295ull)
        return std::string("must be a whole number from 0 to 4294967295");
      return std::string();
    },
    "S");

const CLI::Validator kArenaName(
    [](std::string& text) {
      return IsArenaName(text) ? std::string() : std::string("must be an arena's name (letters, digits, - and _)");
    },
    "NAME");

}  // namespace

bool IsArenaName(const std::string& name) {
  // The name becomes part of a file path, so dots and slashes must stay out; the same test guards
  // names read from a recording.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

ParseResult ParseOptions(int argc, char** argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"Throng: steer your crowd, swallow the others."};
  cli.set_version_flag("--version", THRONG_VERSION);
  cli.add_flag("--headless", o.headless, "No window and no audio; fixed 1/30 s frames, as fast as the CPU allows");
  cli.add_option("--frames", o.frames, "Run this many frames, then exit")->check(kPositiveWhole);
  cli.add_option("--seed", o.seed, "Seed every random draw")->check(kSeed);
  cli.add_option("--data-dir", o.dataDir, "Where preferences, tables and logs live");
  cli.add_option("--assets", o.assetsDir, "Where the game's data files are")->check(CLI::ExistingDirectory);
  cli.add_option("--screenshot", o.screenshot, "With --frames N: write frame N as a PNG and exit");
  std::string window;
  cli.add_option("--window", window, "Window size, WxH (default 540x960)");
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  cli.add_flag("--mute", o.mute, "No sound");
  cli.add_option("--matches", o.matches, "Play this many whole matches, then exit")->check(kPositiveWhole);
  cli.add_flag("--autoplay", o.autoplay, "A bot steers the player's leader (through the same drag input as a finger)");
  // The range starts at 1 because 0 in Options means that no number was given.
  cli.add_option("--people", o.people, "Neutral people in the arena (default: the arena's own numbers)")
      ->check(CLI::Range(1, 200000));
  cli.add_option("--arena", o.arena,
                 "The arena: arena (default, the city) or large (the big city: four copies of the city side by side)")
      ->check(kArenaName);
  cli.add_option("--report", o.report, "Write a JSON report of the run to FILE, or - for standard output");
  cli.add_option("--ads", o.ads,
                 "Simulated ads: videos (default: rewarded videos fill in a second, interstitials never), "
                 "ready (every ad in a second), slow (in eight) or none (never fill)")
      ->check(CLI::IsMember({"videos", "ready", "slow", "none"}));
  // The handle is kept so that --replay can exclude it: one run cannot both record and replay.
  auto* record = cli.add_option("--record", o.record, "Record the run's input and state hashes to FILE");
  cli.add_option("--replay", o.replay, "Play the recording FILE back (with its seed and settings) and check it")
      ->excludes(record);
  cli.add_option("--plot", o.plot, "With --headless: write charts of every match (PNG and SVG) into DIR");

  try {
    cli.parse(argc, argv);
    if (!window.empty()) {
      int w = 0, h = 0, used = 0;
      // "540x960" gives 540, 960 and used 7, the whole text; "540x960px" also gives two numbers
      // but leaves 2 characters over and is refused. The options keep their default size unless
      // both numbers pass.
      if (std::sscanf(window.c_str(), "%dx%d%n", &w, &h, &used) != 2 || used != static_cast<int>(window.size()) ||
          w < 64 || h < 64 || w > 16384 || h > 16384) {
        throw CLI::ValidationError("--window", "expected WxH, for example 540x960");
      }
      o.windowWidth = w;
      o.windowHeight = h;
    }
    // These checks need the final values of two options, so they wait until parsing is done,
    // whatever order the flags came in.
    if (!o.screenshot.empty() && !o.frames) throw CLI::ValidationError("--screenshot", "needs --frames N");
    if (!o.plot.empty() && !o.headless) throw CLI::ValidationError("--plot", "needs --headless");
    if (!o.screenshot.empty() && o.headless)
      throw CLI::ValidationError("--screenshot", "needs a window, not --headless");
  } catch (const CLI::Success& e) {
    // Help and version requests arrive as CLI::Success, which derives from ParseError, so this
    // handler has to stand before the general one or they would exit with 2.
    cli.exit(e);
    result.outcome = ParseResult::Outcome::Exit;
    result.exitCode = 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s\n\n%s", e.what(), cli.help().c_str());
    result.outcome = ParseResult::Outcome::Exit;
    result.exitCode = 2;
  }
  return result;
}

}  // namespace app
