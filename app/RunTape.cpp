/*
 * Ties a run to a recording: it either writes input, frame times and state hashes as the run
 * plays, or feeds them back and compares the hashes. One of the Start methods sets the mode; then
 * BeforeStep and AfterStep go round each simulated frame, and Finish gives the exit code. Without
 * a successful start the mode stays Off and the frame calls simply let the run go on.
 */
#include "app/RunTape.h"

#include <cmath>
#include <cstdio>

#include "content/ui/InterfaceSprites.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/match/MatchStateHash.h"

namespace app {

// The recorder callback holds this object's address, so it must be gone from the input system
// before the tape is.
RunTape::~RunTape() {
  engine::Input::SetRecorder(nullptr);
  engine::Input::SetPlayback(false);
}

bool RunTape::StartRecording(const std::string& path, const Options& options, std::string& error) {
  RecordingHeader header;
  header.version = THRONG_VERSION;
  header.seed = options.seed;
  header.headless = options.headless;
  header.autoplay = options.autoplay;
  header.people = options.people;
  header.arena = options.arena;
  header.matches = options.matches;
  header.ads = options.ads;
  if (!writer_.Open(path, header, error)) return false;
  mode_ = Mode::Record;
  // A call made before frame n starts is delivered by frame n, also one made during frame n - 1.
  engine::Input::SetRecorder([this](const engine::InputEvent& e) { writer_.Event(frames_ + 1, e); });
  return true;
}

bool RunTape::StartReplay(const std::string& path, Options& options, std::string& error) {
  if (!Recording::Read(path, recording_, error)) return false;
  // Checked before any option is changed or playback is switched on, so a refused recording leaves
  // both as they were.
  if (recording_.header.version != THRONG_VERSION) {
    error = "the recording " + path + " was made by version " + recording_.header.version + "; this is version " +
            THRONG_VERSION + ", which cannot replay it";
    return false;
  }
  const RecordingHeader& h = recording_.header;
  options.seed = h.seed;
  options.autoplay = h.autoplay;
  options.people = h.people;
  options.arena = h.arena;
  options.matches = h.matches;
  options.ads = h.ads;
  // The length of the recording decides when the run ends, through BeforeStep returning false.
  options.frames.reset();
  mode_ = Mode::Replay;
  engine::Input::SetPlayback(true);
  return true;
}

bool RunTape::BeforeStep(float& dt) {
  if (mode_ == Mode::Off) return true;
  if (mode_ == Mode::Record) {
    ++frames_;
    std::pair<int, int> screen{engine::Screen::width(), engine::Screen::height()};
    // screen_ starts as 0 x 0, so the first frame records the size and later ones only a change.
    if (screen != screen_) writer_.Screen(frames_, screen.first, screen.second);
    screen_ = screen;
    writer_.Frame(frames_, dt);
    return true;
  }
  if (frames_ >= static_cast<int>(recording_.frames.size())) return false;
  // The index is taken before the increment: with frames_ at 0 this reads frames[0], which is
  // frame 1, and leaves frames_ at 1.
  const Recording::Frame& frame = recording_.frames[static_cast<size_t>(frames_++)];
  if (frame.screen && *frame.screen != screen_) {
    screen_ = *frame.screen;
    engine::Screen::SetSize(screen_.first, screen_.second);
    content::UpdateInterfaceSprites();
  }
  // A window being replayed measures its own size each frame; the recorded one stands.
  if (screen_.first > 0) engine::Screen::SetSize(screen_.first, screen_.second);
  for (const engine::InputEvent& e : frame.events) engine::Input::Apply(e);
  dt = frame.dt;
  return true;
}

bool RunTape::AfterStep() {
  if (mode_ == Mode::Off || differsAt_) return !differsAt_;
  const int second = static_cast<int>(std::floor(engine::Time::timeAsDouble()));
  // One long frame can pass several seconds: going from 2.9 s to 5.1 s hashes seconds 3, 4 and 5,
  // all from the same state. Writing and checking share this loop, so both number the seconds
  // alike.
  while (seconds_ < second) {
    ++seconds_;
    const uint64_t hash = game::MatchStateHash();
    if (mode_ == Mode::Record) {
      writer_.Hash(seconds_, hash);
    } else if (seconds_ <= static_cast<int>(recording_.seconds.size()) &&
               recording_.seconds[static_cast<size_t>(seconds_ - 1)] != hash) {
      // Kept so that later calls go on returning false and Finish can name the first second that
      // differs.
      differsAt_ = seconds_;
      return false;
    }
  }
  return true;
}

int RunTape::Finish() {
  engine::Input::SetRecorder(nullptr);
  engine::Input::SetPlayback(false);
  if (mode_ == Mode::Record) {
    // With the mode back at Off, a second call returns 0 without closing the file again.
    mode_ = Mode::Off;
    std::string error;
    if (!writer_.Close(frames_, error)) {
      std::fprintf(stderr, "throng: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (mode_ != Mode::Replay) return 0;
  mode_ = Mode::Off;
  // A replay that stopped before the recording did has not matched the rest of it.
  if (!differsAt_ && seconds_ < static_cast<int>(recording_.seconds.size())) differsAt_ = seconds_ + 1;
  // The recorder writes a hash for every second it played; seconds without one were cut out, and
  // what was cut cannot be checked.
  if (!differsAt_ && seconds_ > static_cast<int>(recording_.seconds.size())) {
    std::fprintf(stderr, "throng: the recording is damaged: it is missing the state hashes of seconds %d to %d\n",
                 static_cast<int>(recording_.seconds.size()) + 1, seconds_);
    return 1;
  }
  // Also reached by a replay that ended early: with 10 recorded hashes and 7 seconds played, the
  // difference is put at second 8.
  if (differsAt_) {
    std::fprintf(stderr, "throng: replay differs from the recording at second %d\n", *differsAt_);
    return 1;
  }
  std::printf("throng: the replay matches the recording (%d s, %d frames)\n", seconds_, frames_);
  return 0;
}

}  // namespace app
