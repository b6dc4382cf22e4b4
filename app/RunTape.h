#pragma once
// Records a run's input and state hashes to a file (--record), or plays a recording back in place
// of the devices (--replay) and checks, second by second, that the run is the recorded one.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/Options.h"
#include "app/Recording.h"

namespace app {

class RunTape {
 public:
  RunTape() = default;
  RunTape(const RunTape&) = delete;
  RunTape& operator=(const RunTape&) = delete;
  ~RunTape();

  // False, with the reason, when the file cannot be written.
  bool StartRecording(const std::string& path, const Options& options, std::string& error);
  // Reads the file, refuses one recorded by another build, and puts the recorded run's settings
  // (seed, autoplay, people, matches, ads) into `options`. False, with the reason, otherwise.
  bool StartReplay(const std::string& path, Options& options, std::string& error);

  // Before each simulated frame. `dt` holds the frame time the loop chose; a replay puts the
  // recorded one there and feeds the frame's input. False: every recorded frame has been played.
  bool BeforeStep(float& dt);
  // After each simulated frame: hashes every second the game clock passed, and writes or checks
  // it. False once a replay differs from its recording: the run should stop.
  bool AfterStep();
  // After the run: 0, or 1 with the reason printed (a replay that differs, a recording not written).
  int Finish();

 private:
  enum class Mode { Off, Record, Replay } mode_ = Mode::Off;
  RecordingWriter writer_;
  Recording recording_;
  int frames_ = 0;   // frames begun
  int seconds_ = 0;  // whole seconds of game clock hashed
  std::optional<int> differsAt_;
  std::pair<int, int> screen_{0, 0};
};

}  // namespace app
