#include "app/GameLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include "app/AssetsLookup.h"
#include "app/DesktopServices.h"
#include "app/HeapSettings.h"
#include "app/MatchPlotter.h"
#include "app/MemoryBudget.h"
#include "app/RunReport.h"
#include "app/RunTape.h"

#include "content/GameScenes.h"
#include "content/ui/FailureNotice.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AppPaths.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/FramePhases.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/sprites/SpriteAtlas.h"
#include "engine/text/Translation.h"
#include "game/data/BaseArchive.h"
#include "game/services/GameSettings.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/PausePanel.h"

namespace app {

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 30.0f;
constexpr int kHeadlessDrawableWidth = 540;  // pixels
constexpr int kHeadlessDrawableHeight = 960;
// A frame longer than this (a stall, a breakpoint) is counted as this long so the game never jumps.
constexpr float kMaxFrameTime = 0.1f;
// How often a window in the background looks for the player's return.
constexpr auto kBackgroundPoll = std::chrono::milliseconds(50);
// The GL driver frees what it binned for a frame into holes of the heap that stay resident; handing
// them back this often keeps a crowded match's memory near what is in use, frames, > 0.
constexpr int kFramesBetweenHeapReturns = 60;

std::filesystem::path ResolveDataDir(const Options& options) {
  if (!options.dataDir.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(options.dataDir, ignored);
    return options.dataDir;
  }
  return engine::DefaultDataDirectory("throng");
}

// The compiled catalogues: beside the executable in a build folder, else with the data files
// (where an installed game keeps them).
std::filesystem::path ResolveLocaleDir(const std::filesystem::path& executable,
                                       const std::filesystem::path& assetsDir) {
  std::error_code ignored;
  std::filesystem::path beside = executable.parent_path() / "locale";
  if (std::filesystem::is_directory(beside, ignored)) return beside;
  return assetsDir / "locale";
}

// Whatever ends a run, early or not, the world is torn down while the engine is still whole, so every
// OnDestroy sees its services; left to the statics' destructors after main, it would meet freed ones.
struct EngineTeardown {
  EngineTeardown() = default;
  EngineTeardown(const EngineTeardown&) = delete;
  EngineTeardown& operator=(const EngineTeardown&) = delete;
  ~EngineTeardown() {
    engine::Runtime::Reset();
    engine::AudioDevice::Close();
    engine::Prefs::Close();
  }
};

// The engine's phases of the frame just run, and the game's own logic as what is left of the step.
void AddPhases(RunReport& report, double stepMs) {
  double timedInStep = 0;
  for (int slot = 0; slot < engine::FramePhases::count(); ++slot) {
    double ms = engine::FramePhases::TakeMs(slot);
    report.AddPhase(engine::FramePhases::Name(slot), ms);
    if (!engine::FramePhases::BesideTheStep(slot)) timedInStep += ms;
  }
  report.AddPhase("game_logic", std::max(0.0, stepMs - timedInStep));
}

void ReportFailure() {
  std::fprintf(stderr, "throng: the game cannot go on: %s\n", engine::Application::failure().c_str());
}

int RunHeadless(const Options& options, RunReport& report, RunTape& tape, MatchPlotter& plotter) {
  using Clock = std::chrono::steady_clock;
  for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
    float dt = kHeadlessFrameTime;
    if (!tape.BeforeStep(dt)) break;
    auto start = Clock::now();
    engine::Runtime::Step(dt);
    const double stepMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    report.AddFrame(stepMs, content::BodyCount());
    AddPhases(report, stepMs);
    plotter.Sample();
    if (!tape.AfterStep() || engine::Application::quitRequested()) break;
    // Nothing else would end the run: a match that cannot start waits for ever.
    if (!engine::Application::failure().empty()) {
      ReportFailure();
      return 1;
    }
  }
  return 0;
}

int RunWindowed(const Options& options, RunReport& report, RunTape& tape) {
  engine::WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  // --fullscreen is the window-mode setting chosen from outside: remembered, and switched back in the settings.
  if (options.fullscreen) game::GameSettings::SetFullScreen(true);
  settings.fullscreen = game::GameSettings::FullScreen();
  // Screenshots come from a fixed number of frames; waiting for vsync would only slow them down.
  settings.vsync = options.screenshot.empty();
  std::string error;
  auto window = engine::Window::Open(settings, error);
  if (!window) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 1;
  }
  engine::RenderPipeline pipeline;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frame = 0;
  bool wasFocused = true;
  bool failureShown = false;
  while (!options.frames || frame < *options.frames) {
    if (!window->PumpEvents()) break;
    content::UpdateInterfaceSprites();  // follows the drawable's size
    if (options.screenshot.empty() && window->focused() != wasFocused) {
      wasFocused = window->focused();
      SetInBackground(!wasFocused);
      // A fight left behind waits under its pause pop-up; one still frame shows it while in the background.
      if (!wasFocused && game::PausePanel::PauseMatch()) {
        engine::Runtime::Step(0);
        pipeline.Render();
        window->Present();
      }
    }
    if (!engine::Application::failure().empty() && !failureShown) {
      // The reason goes in front of everything, and in the title bar; the window stays open. One
      // still frame lays the notice out: the game is not stepped again.
      failureShown = true;
      ReportFailure();
      window->SetTitle("Throng: the game cannot go on: " + engine::Application::failure());
      if (content::ShowFailureNotice(engine::Application::failure())) engine::Runtime::Step(0);
    }
    auto now = Clock::now();
    float elapsed = std::chrono::duration<float>(now - last).count();
    last = now;
    const bool background = options.screenshot.empty() && !window->focused();
    // A stopped game clock (the pause pop-up) is silent as well.
    engine::AudioDevice::SetPaused(background || engine::Time::timeScale() == 0);
    if (background) {
      // In the background the match holds still: no game time passes, nothing is simulated or heard.
      // The still frame is drawn again at the window's new size when it changes.
      if (window->needsRedraw()) {
        pipeline.Render();
        window->Present();
      }
      std::this_thread::sleep_for(kBackgroundPoll);
      continue;
    }
    ++frame;
    auto start = Clock::now();
    float dt = options.screenshot.empty() ? std::min(elapsed, kMaxFrameTime) : kHeadlessFrameTime;
    double stepMs = 0;
    if (!failureShown) {
      if (!tape.BeforeStep(dt)) break;
      engine::Runtime::Step(dt);
      stepMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (!tape.AfterStep()) break;
    }
    auto drawStart = Clock::now();
    pipeline.Render();
    bool lastFrame = options.frames && frame == *options.frames;
    if (lastFrame && !options.screenshot.empty()) {
      if (!window->SaveScreenshot(options.screenshot, error)) {
        std::fprintf(stderr, "throng: %s\n", error.c_str());
        return 1;
      }
    }
    window->Present();
    const double drawMs = std::chrono::duration<double, std::milli>(Clock::now() - drawStart).count();
    if (frame % kFramesBetweenHeapReturns == 0) ReturnFreeHeap();
    // In a window a frame's cost includes drawing it and handing it to the display.
    if (!failureShown) {
      report.AddFrame(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), content::BodyCount());
      AddPhases(report, stepMs);
      report.AddPhase("drawing", drawMs);
      report.AddDrawnFrame(pipeline.stats().groups, pipeline.stats().triangles);
    }
    if (engine::Application::quitRequested()) break;
    if (int fps = failureShown ? 30 : engine::Application::targetFrameRate(); fps > 0 && options.screenshot.empty()) {
      // A replay shows each frame for as long as it lasted when it was recorded.
      double frameTime = options.replay.empty() ? 1.0 / fps : dt;
      auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameTime));
      std::this_thread::sleep_until(next);
    }
  }
  return failureShown ? 1 : 0;
}

}  // namespace

int RunGame(const Options& given, const char* executablePath) {
  Options options = given;
  RunTape tape;
  std::string tapeError;
  if (!options.replay.empty() && !tape.StartReplay(options.replay, options, tapeError)) {
    std::fprintf(stderr, "throng: %s\n", tapeError.c_str());
    return 1;
  }
  if (std::string why = options.people > 0 ? PeopleThatDoNotFit(options.people, AvailableMegabytes()) : "";
      !why.empty()) {
    std::fprintf(stderr, "throng: %s\n", why.c_str());
    return 1;
  }
  std::filesystem::path dataDir = ResolveDataDir(options);
  AssetsLookup assets =
      FindAssets(options.assetsDir, RunningExecutable(executablePath), THRONG_INSTALLED_ASSETS, THRONG_SOURCE_ASSETS);
  if (assets.folder.empty()) {
    std::string looked;
    for (const auto& place : assets.looked) looked += (looked.empty() ? "" : ", ") + place.string();
    std::fprintf(stderr, "throng: the game's data files are missing (looked in %s)\n", looked.c_str());
    return 1;
  }
  const std::filesystem::path& assetsDir = assets.folder;
  // The default arena's absence is a damaged install, shown like any broken data; another name is a typo.
  if (std::filesystem::path arena = assetsDir / "arena" / (options.arena + ".json");
      options.arena != content::kDefaultArena && !std::filesystem::is_regular_file(arena)) {
    std::fprintf(stderr, "throng: there is no arena named %s (looked for %s)\n", options.arena.c_str(),
                 arena.string().c_str());
    return 1;
  }
  if (std::string logFile = (dataDir / "throng.log").string(); !dataDir.empty() && !engine::Log::AddFile(logFile)) {
    std::fprintf(stderr, "throng: cannot open the log file %s; logging to the terminal only\n", logFile.c_str());
  }
  engine::Log::Info("game", "data files " + assets.how + ": " + assetsDir.string());
  engine::AppPaths::Set(assetsDir, dataDir);
  EngineTeardown teardown;
  // Without a writable home the game still runs; progress then lasts for this run only.
  if (!dataDir.empty()) engine::Prefs::Open(dataDir);
  game::BaseArchive<>::UseFolders(dataDir, assetsDir);
  engine::Translation::UseFolder(ResolveLocaleDir(RunningExecutable(executablePath), assetsDir), "throng");
  game::LanguageSetting::Apply();
  engine::Random::InitState(options.seed);
  engine::Application::set_headless(options.headless);
  // A window keeps one GL context for the whole run: the interface's pages live on the GPU once drawn.
  engine::SpriteAtlas::releasePagePixels = !options.headless;
  // No window: the interface lays out, and takes presses, on a phone-sized drawable.
  if (options.headless) engine::Screen::SetSize(kHeadlessDrawableWidth, kHeadlessDrawableHeight);
  engine::Application::set_targetFrameRate(30);
  UseDesktopHost(options, dataDir);

  RunReport report(options.seed);
  content::SceneOptions scenes;
  scenes.people = options.people;
  scenes.arena = options.arena;
  scenes.autoplay = options.autoplay;
  // Nobody is there to press Play in a headless or an autoplayed run: a bot goes through the screens.
  scenes.pressButtons = options.headless || options.autoplay;
  // Headless with neither count plays one match.
  scenes.matches = options.matches > 0 ? options.matches : (options.headless && !options.frames ? 1 : 0);
  // Headless runs and screenshots step fixed frames; they must not depend on the machine's speed either.
  scenes.deterministic =
      options.headless || !options.screenshot.empty() || !options.record.empty() || !options.replay.empty();
  MatchPlotter plotter;
  std::string plotError;
  if (!options.plot.empty() && !plotter.Open(options.plot, plotError)) {
    std::fprintf(stderr, "throng: %s\n", plotError.c_str());
    return 1;
  }
  scenes.onMatchEnd = [&report, &plotter, &plotError](const game::MatchRecord& match) {
    report.AddMatch(match);
    if (plotError.empty()) plotter.EndMatch(match, plotError);
    // What the match freed goes back to the system, so one match's peak does not carry to the next.
    ReturnFreeHeap();
  };
  if (scenes.deterministic) {
    // Budgets measured on the wall clock then follow the frame clock, so a seed gives one run.
    // From a whole second, so that moments stored as whole seconds (the wheel's) lie as far from
    // the start in every run of the recording.
    engine::LocalDateTime start = engine::Clock::Wall().Now();
    start.millisecond = 0;
    engine::Clock::Set(std::make_shared<engine::FrameWallClock>(start));
  }
  engine::AudioDevice::SetMuted(options.mute);
  // Headless runs are silent; THRONG_HEADLESS_AUDIO=1 plays them through the default output anyway,
  // to check a whole match's sound on the audio library's test outputs.
  if (!options.headless || std::getenv("THRONG_HEADLESS_AUDIO")) engine::AudioDevice::Open();
  engine::Log::Info("game", std::string("started ") + (options.headless ? "headless" : "in a window") + ", seed " +
                                std::to_string(options.seed));
  content::RegisterScenes(scenes);
  content::UpdateInterfaceSprites();
  if (!engine::SceneManager::LoadScene(content::kGameScene)) {
    std::fprintf(stderr, "throng: the game scene is missing\n");
    return 1;
  }
  if (!options.record.empty() && !tape.StartRecording(options.record, options, tapeError)) {
    std::fprintf(stderr, "throng: %s\n", tapeError.c_str());
    return 1;
  }
  int code = options.headless ? RunHeadless(options, report, tape, plotter) : RunWindowed(options, report, tape);
  if (int tapeCode = tape.Finish(); code == 0) code = tapeCode;
  if (plotError.empty()) plotter.Finish(plotError);
  if (!plotError.empty()) {
    std::fprintf(stderr, "throng: %s\n", plotError.c_str());
    if (code == 0) code = 1;
  }
  // A run whose progress was lost is no clean run, though it played to the end.
  if (options.headless && (dataDir.empty() || !engine::Prefs::Store().saving())) {
    std::fprintf(stderr, "throng: the player's progress could not be saved (see the log)\n");
    if (code == 0) code = 1;
  }
  std::string error;
  if (!options.report.empty() && !report.Write(options.report, error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    if (code == 0) code = 1;
  }
  EndDesktopRun();
  return code;
}

}  // namespace app
