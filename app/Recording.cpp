/*
 * Writes a run's input, frame times and state hashes as lines of text, and reads them back under
 * strict checks. A recording is a format line, header settings, then numbered records: input and
 * screen sizes come before the frame that delivers them, and an end line counts the frames.
 * RecordingWriter emits these lines in the order it is called, so Open comes first and Close last.
 * Recording::Read splits lines with Fields and stops at the first one that breaks the order or a
 * range. A change to a record's layout has to be made on both sides.
 */
#include "app/Recording.h"

#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {

// The format's revision: 2 hashes the player's record with the match, so a recording of
// revision 1 would "differ" at its first second; it is refused by its revision instead.
constexpr const char* kMagicWord = "throng-recording";
// Must stay kMagicWord, one space and the revision: Read finds the revision by skipping the word's
// 16 characters and the space.
constexpr const char* kMagic = "throng-recording 2";
// Bounds on outside input: a damaged count must not make the reader allocate without end.
constexpr long long kMaxFrames = 100'000'000;  // about five weeks at 30 frames a second
// Counted in decoded bytes, so the hex text may be twice as long, 8192 digits.
constexpr size_t kMaxTextBytes = 4096;
constexpr float kMaxFrameTime = 10;  // s

// Hexadecimal floating point keeps every bit, so a replay gets exactly the recorded value where a
// short decimal would round it. 0.5 can be written as 0x1p-1, and strtof reads that form back.
std::string Float(float v) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(v));
  return buffer;
}

// Text is stored as hex so that spaces and line breaks in it cannot split a record: "Hi" becomes
// 4869. Empty text needs the "-" mark, since an empty word would vanish when Fields splits the
// line and the field count would be wrong.
std::string Hex(const std::string& bytes) {
  if (bytes.empty()) return "-";
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned, because a negative char from a byte above 127 would index outside the digits.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

const char* PointerWord(engine::InputEvent::Kind kind) {
  switch (kind) {
    case engine::InputEvent::Kind::PointerDown: return "down";
    case engine::InputEvent::Kind::PointerMove: return "move";
    default: return "up";
  }
}

// One line's fields, read left to right; the first failure is kept.
class Fields {
 public:
  explicit Fields(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    while (in >> word) words_.push_back(word);
  }
  size_t size() const { return words_.size(); }
  // Does not check the index; callers test size() first.
  const std::string& Word(size_t i) const { return words_[i]; }

  // Succeeds only when the whole word is a number within min and max; errno catches values too
  // large for long long. On failure `out` keeps its old value.
  bool Int(size_t i, long long min, long long max, long long& out) const {
    if (i >= words_.size()) return false;
    const char* text = words_[i].c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno || end == text || *end || v < min || v > max) return false;
    out = v;
    return true;
  }
  bool Unsigned64Hex(size_t i, uint64_t& out) const {
    // Exactly 16 digits, the width Hash pads to, so a shortened hash is refused rather than read
    // as a smaller number. Sixteen hex digits also always fit in 64 bits.
    if (i >= words_.size() || words_[i].size() != 16) return false;
    const char* text = words_[i].c_str();
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text, &end, 16);
    if (errno || *end) return false;
    out = v;
    return true;
  }
  bool Float(size_t i, float& out) const {
    if (i >= words_.size()) return false;
    const char* text = words_[i].c_str();
    char* end = nullptr;
    float v = std::strtof(text, &end);
    // strtof accepts "nan" and "inf" and turns overflow into infinity; the finite test keeps all
    // of these out of frame times and positions.
    if (end == text || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
  }
  bool Bytes(size_t i, std::string& out) const {
    if (i >= words_.size()) return false;
    const std::string& w = words_[i];
    out.clear();
    if (w == "-") return true;
    // Two digits make a byte, so an odd count means a damaged word. The size is checked before
    // anything is decoded.
    if (w.size() % 2 || w.size() / 2 > kMaxTextBytes) return false;
    for (size_t k = 0; k < w.size(); k += 2) {
      int hi = Nibble(w[k]), lo = Nibble(w[k + 1]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
    }
    return true;
  }

 private:
  static int Nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Capitals are refused too, as Hex writes only lower case.
    return -1;
  }
  std::vector<std::string> words_;
};

// Words 0 and 1 are the record's letter and frame number, already checked by Read, which also
// makes sure that word 2 exists. The kind's own fields start at word 3. On false the event may be
// half filled and must be dropped.
bool ParseEvent(const Fields& f, engine::InputEvent& e) {
  using Kind = engine::InputEvent::Kind;
  const std::string& word = f.Word(2);
  long long n = 0;
  if (word == "down" || word == "move" || word == "up") {
    e.kind = word == "down" ? Kind::PointerDown : word == "move" ? Kind::PointerMove : Kind::PointerUp;
    if (!f.Int(3, INT64_MIN / 2, INT64_MAX / 2, n)) return false;
    e.pointerId = n;
    // The exact word count refuses missing and extra fields alike: "e 12 down 0 0x1p+0 0x1p+1" has
    // six words and puts pointer 0 at (1, 2).
    return f.size() == 6 && f.Float(4, e.position.x) && f.Float(5, e.position.y);
  }
  if (word == "key") {
    e.kind = Kind::Key;
    long long down = 0;
    // Keys are stored by their enum number, so renumbering KeyCode changes what existing
    // recordings mean. The bound keeps the cast below Count.
    if (f.size() != 5 || !f.Int(3, 0, static_cast<long long>(engine::KeyCode::Count) - 1, n) || !f.Int(4, 0, 1, down))
      return false;
    e.key = static_cast<engine::KeyCode>(n);
    e.down = down == 1;
    return true;
  }
  if (word == "stick" || word == "rstick") {
    e.kind = word == "stick" ? Kind::Stick : Kind::RightStick;
    return f.size() == 5 && f.Float(3, e.position.x) && f.Float(4, e.position.y);
  }
  if (word == "scroll") {
    e.kind = Kind::Scroll;
    return f.size() == 7 && f.Float(3, e.position.x) && f.Float(4, e.position.y) && f.Float(5, e.amount.x) &&
           f.Float(6, e.amount.y);
  }
  if (word == "text" || word == "compose") {
    e.kind = word == "text" ? Kind::Text : Kind::Composition;
    return f.size() == 4 && f.Bytes(3, e.text);
  }
  if (word == "edit") {
    e.kind = Kind::EditKey;
    // Submit serves as the highest accepted value; an edit key placed after it in the enum would
    // be refused until this bound moves.
    if (f.size() != 4 || !f.Int(3, 0, static_cast<long long>(engine::EditKey::Submit), n)) return false;
    e.editKey = static_cast<engine::EditKey>(n);
    return true;
  }
  return false;
}

// Settings may come in any order, and a repeated one takes its last value. One that is absent
// keeps the header's default. A known key with a bad value falls through to the same refusal as an
// unknown key.
bool ParseHeaderLine(const Fields& f, RecordingHeader& h) {
  const std::string& key = f.Word(0);
  long long n = 0;
  if (key == "version") {
    if (f.size() != 2) return false;
    h.version = f.Word(1);
    return true;
  }
  if (f.size() != 2) return false;
  if (key == "seed" && f.Int(1, 0, UINT32_MAX, n)) {
    h.seed = static_cast<uint32_t>(n);
  } else if (key == "mode" && (f.Word(1) == "headless" || f.Word(1) == "window")) {
    h.headless = f.Word(1) == "headless";
  } else if (key == "autoplay" && f.Int(1, 0, 1, n)) {
    h.autoplay = n == 1;
  } else if (key == "people" && f.Int(1, 0, 200000, n)) {
    h.people = static_cast<int>(n);
  } else if (key == "arena" && IsArenaName(f.Word(1))) {
    h.arena = f.Word(1);
  } else if (key == "matches" && f.Int(1, 0, 1'000'000, n)) {
    h.matches = static_cast<int>(n);
  } else if (key == "ads" &&
             (f.Word(1) == "videos" || f.Word(1) == "ready" || f.Word(1) == "slow" || f.Word(1) == "none")) {
    h.ads = f.Word(1);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool Recording::Read(const std::string& path, Recording& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the recording " + path;
    return false;
  }
  // Clears whatever the caller passed in. A later failure can leave some frames here, so `out` is
  // usable only when Read returns true.
  out = Recording();
  std::string line;
  long long lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = "the recording " + path + " is damaged at line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  // An empty file leaves `line` empty and ends up as "not a recording"; "throng-recording 1" has
  // the right word and is reported as format 1.
  if (!std::getline(in, line) || line != kMagic) {
    if (line.rfind(std::string(kMagicWord) + " ", 0) == 0) {
      error = "the recording " + path + " is of format " + line.substr(std::string(kMagicWord).size() + 1) +
              "; this build replays format " + std::string(kMagic + std::string(kMagicWord).size() + 1) +
              " only, which cannot replay it";
    } else {
      error = path + " is not a recording (its first line should read \"" + kMagic + "\")";
    }
    return false;
  }
  lineNumber = 1;
  bool ended = false;
  // Events may name the frame after the last one written; they wait here until it comes.
  std::vector<engine::InputEvent> pending;
  std::optional<std::pair<int, int>> pendingScreen;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (ended) return fail("text after the end line");
    Fields f(line);
    if (f.size() == 0) return fail("an empty line");
    const std::string& kind = f.Word(0);
    long long n = 0;
    // Frames count from 1, so with 3 frames read, the next frame and any input before it must
    // carry number 4. A lost or doubled frame line shows up at once.
    const long long nextFrame = static_cast<long long>(out.frames.size()) + 1;
    if (kind == "f") {
      float dt = 0;
      if (f.size() != 3 || !f.Int(1, 1, kMaxFrames, n) || !f.Float(2, dt) || dt < 0 || dt > kMaxFrameTime)
        return fail("a frame needs its number and a time of 0 to 10 s");
      if (n != nextFrame)
        return fail("frame " + std::to_string(n) + " where " + std::to_string(nextFrame) + " was due");
      Frame frame;
      frame.dt = dt;
      frame.events = std::move(pending);
      // A moved-from vector has no guaranteed content, so it is cleared before collecting the next
      // frame's events.
      pending.clear();
      if (pendingScreen) frame.screen = pendingScreen;
      pendingScreen.reset();
      out.frames.push_back(std::move(frame));
    } else if (kind == "e" || kind == "s") {
      if (f.size() < 3 || !f.Int(1, 1, kMaxFrames, n)) return fail("an input record needs its frame");
      // Input is written as it arrives, before the frame that delivers it.
      if (n != nextFrame) return fail("an input record out of frame order");
      if (kind == "s") {
        long long w = 0, h = 0;
        if (f.size() != 4 || !f.Int(2, 1, 65536, w) || !f.Int(3, 1, 65536, h)) return fail("a screen size needs WxH");
        // Overwrites an earlier size waiting for the same frame, so the last one wins, whereas
        // events queue up in order.
        pendingScreen = std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
      } else {
        engine::InputEvent event;
        if (!ParseEvent(f, event)) return fail("an input record that cannot be read");
        pending.push_back(std::move(event));
      }
    } else if (kind == "h") {
      uint64_t hash = 0;
      if (f.size() != 3 || !f.Int(1, 1, kMaxFrames, n) || !f.Unsigned64Hex(2, hash))
        return fail("a state hash needs its second and 16 hex digits");
      // Hashes are numbered from 1 without gaps, so the hash for second n sits at index n - 1.
      if (n != static_cast<long long>(out.seconds.size()) + 1) return fail("a state hash out of order");
      out.seconds.push_back(hash);
    } else if (kind == "end") {
      // The count reveals frame lines lost just before the end, which the running numbers alone
      // would not show.
      if (f.size() != 2 || !f.Int(1, 0, kMaxFrames, n) || n != static_cast<long long>(out.frames.size()))
        return fail("the end line does not count the frames above it");
      ended = true;
    } else if (out.frames.empty() && out.seconds.empty() && pending.empty()) {
      if (!ParseHeaderLine(f, out.header)) return fail("a header line that cannot be read");
    } else {
      return fail("an unknown record '" + kind + "'");
    }
  }
  // Close writes the end line, so a run that stopped before it leaves a file that is refused here
  // even if its frames are intact.
  if (!ended) {
    error = "the recording " + path + " is cut short (it has no end line; " + std::to_string(out.frames.size()) +
            " frames were read)";
    return false;
  }
  if (out.header.version.empty()) {
    error = "the recording " + path + " does not say which version recorded it";
    return false;
  }
  return true;
}

bool RecordingWriter::Open(const std::string& path, const RecordingHeader& header, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  path_ = path;
  if (!out_) {
    error = "cannot write the recording " + path;
    return false;
  }
  // The keys and words written here are the ones ParseHeaderLine accepts; a new setting needs a
  // branch there or the recording will not load.
  out_ << kMagic << "\nversion " << header.version << "\nseed " << header.seed << "\nmode "
       << (header.headless ? "headless" : "window") << "\nautoplay " << (header.autoplay ? 1 : 0) << "\npeople "
       << header.people << "\narena " << header.arena << "\nmatches " << header.matches << "\nads " << header.ads
       << "\n";
  return static_cast<bool>(out_);
}

void RecordingWriter::Frame(int frame, float dt) {
  out_ << "f " << frame << ' ' << app::Float(dt) << '\n';
  // Flushed at each frame so that a crash loses little: the frame's events and screen size were
  // written before it and go out with it.
  out_.flush();
}

// `frame` is the number of the frame about to be written, not the last one; Read refuses any
// other. The same holds for Event.
void RecordingWriter::Screen(int frame, int width, int height) {
  out_ << "s " << frame << ' ' << width << ' ' << height << '\n';
}

void RecordingWriter::Event(int frame, const engine::InputEvent& e) {
  using Kind = engine::InputEvent::Kind;
  out_ << "e " << frame << ' ';
  // Each word and its field order must match a branch of ParseEvent.
  switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      out_ << PointerWord(e.kind) << ' ' << e.pointerId << ' ' << app::Float(e.position.x) << ' '
           << app::Float(e.position.y);
      break;
    case Kind::Key: out_ << "key " << static_cast<int>(e.key) << ' ' << (e.down ? 1 : 0); break;
    case Kind::Stick: out_ << "stick " << app::Float(e.position.x) << ' ' << app::Float(e.position.y); break;
    case Kind::RightStick: out_ << "rstick " << app::Float(e.position.x) << ' ' << app::Float(e.position.y); break;
    case Kind::Scroll:
      out_ << "scroll " << app::Float(e.position.x) << ' ' << app::Float(e.position.y) << ' ' << app::Float(e.amount.x)
           << ' ' << app::Float(e.amount.y);
      break;
    case Kind::Text: out_ << "text " << Hex(e.text); break;
    case Kind::Composition: out_ << "compose " << Hex(e.text); break;
    case Kind::EditKey: out_ << "edit " << static_cast<int>(e.editKey); break;
    case Kind::Count: break;
  }
  out_ << '\n';
}

void RecordingWriter::Hash(int second, uint64_t hash) {
  char buffer[20];
  // Zero-padded to the 16 digits the reader insists on: 42 becomes 000000000000002a.
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  out_ << "h " << second << ' ' << buffer << '\n';
}

// `frames` must equal the number of Frame calls, or Read refuses the file. A stream error stays
// set once it happens, so the test after the flush also reports writes that failed earlier in the
// run.
bool RecordingWriter::Close(int frames, std::string& error) {
  out_ << "end " << frames << '\n';
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok) error = "the recording " + path_ + " could not be written in full";
  return ok;
}

}  // namespace app
