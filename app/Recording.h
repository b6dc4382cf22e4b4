#pragma once
// A recorded run: what it was started with, every frame's time and input, and the state hash of
// each second of game clock. Written while the run plays, read back whole before a replay.
//
// The file is UTF-8 text, one record per line, fields separated by single spaces:
//
//   throng-recording 2            format and its revision (always the first line)
//   version <text>                the build that recorded it; another build refuses to replay it
//   seed <u32>                    --seed
//   mode headless|window          how it was played
//   autoplay 0|1                  --autoplay
//   people <n>                    --people (0: the arena's own numbers)
//   arena <name>                  --arena (recordings without it played the default arena)
//   matches <n>                   --matches (0: none given)
//   ads videos|ready|slow|none    --ads
//   f <frame> <dt>                frame <frame> (1, 2, ...) lasted <dt> s of game clock
//   s <frame> <width> <height>    the screen measured width x height pixels from frame <frame> on
//   e <frame> <event>             an input call, delivered at the start of frame <frame>
//   h <second> <hash>             the state hash of the match and the player's record (16 hex
//                                 digits) once the clock passed <second> s; one for every second
//   end <frames>                  the run ended after <frames> frames (a file without it was cut short)
//
// <event> is one of: down|move|up <pointer> <x> <y>; key <key> 0|1; stick|rstick <x> <y>;
// scroll <x> <y> <notches right> <notches away>; text|compose <utf-8 as hex, or - for none>; edit <edit key>. Keys and edit keys are the numbers
// of engine::KeyCode and engine::EditKey; <dt>, <x> and <y> are C hexadecimal floats, exact.
// Records of one kind come in order; 'e' lines name the frame that delivers them, which may be
// the frame after the last 'f' line written so far.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace app {

struct RecordingHeader {
  std::string version;
  uint32_t seed = 0;
  bool headless = true;
  bool autoplay = false;
  int people = 0;
  std::string arena = "arena";
  int matches = 0;
  std::string ads = "videos";
};

struct Recording {
  struct Frame {
    float dt = 0;  // s
    std::vector<engine::InputEvent> events;
    std::optional<std::pair<int, int>> screen;  // the screen's new size, when it changed
  };
  RecordingHeader header;
  std::vector<Frame> frames;      // frames[0] is frame 1
  std::vector<uint64_t> seconds;  // seconds[0]: the hash once the clock passed 1 s

  // False, with a message naming the file and line in `error`, for a file that is missing,
  // damaged, cut short or not a recording.
  static bool Read(const std::string& path, Recording& out, std::string& error);
};

// Writes a recording as the run goes; each line is flushed with the next frame's.
class RecordingWriter {
 public:
  bool Open(const std::string& path, const RecordingHeader& header, std::string& error);
  void Frame(int frame, float dt);
  void Screen(int frame, int width, int height);
  void Event(int frame, const engine::InputEvent& event);
  void Hash(int second, uint64_t hash);
  // False when any write failed (a full disk): the recording is then incomplete.
  bool Close(int frames, std::string& error);

 private:
  std::ofstream out_;
  std::string path_;
};

}  // namespace app
