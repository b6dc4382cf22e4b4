/*
 * Checks that a recording of input events, frame times and hashes survives the trip through its
 * text file, and that a damaged file is refused with a fitting reason. One sample, made with the
 * real writer, serves both tests: the first reads it back field by field, the second edits its
 * text and gives each variant to the reader. Within the sample, the screen size and events of a
 * frame are written before the frame's own record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Recording.h"
#include "engine/prefs/ScratchDirectory.h"

using app::Recording;
using app::RecordingHeader;
using app::RecordingWriter;
using engine::InputEvent;

namespace {

// In a directory of this run's own: other runs of these tests (ctest -j, other checkouts) write
// files of the same names at the same time.
std::string TempFile(const std::string& name) {
  // Static, so the directory outlives each call: a file written under one name is still there when
  // a later call asks for the same path.
  static ScratchDirectory dir;
  return (dir / ("recording-" + name)).string();
}

InputEvent Event(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

// A small recording of every kind of record, as the writer writes it.
std::string WriteSample() {
  std::string path = TempFile("sample");
  RecordingWriter w;
  RecordingHeader header;
  header.version = "1.2.3";
  // Above 2147483647, so a seed passed through a signed 32-bit integer would not read back the
  // same.
  header.seed = 4000000000u;
  header.headless = false;
  header.people = 77;
  header.arena = "large";
  header.ads = "slow";
  std::string error;
  EXPECT_TRUE(w.Open(path, header, error)) << error;
  InputEvent down = Event(InputEvent::Kind::PointerDown);
  down.pointerId = -1;
  // Neither value has an exact binary form, so they read back equal only if the file keeps the
  // full precision of a float.
  down.position = {0.1f, 959.7f};
  w.Screen(1, 540, 960);
  w.Event(1, down);
  w.Frame(1, 1.0f / 30);
  InputEvent text = Event(InputEvent::Kind::Text);
  // A space and a line break would split a record if written raw. The file holds the text as hex
  // digits, beginning with 61 for "a", and the two-byte "ç" goes the same way.
  text.text = "a b\nç";
  InputEvent key = Event(InputEvent::Kind::Key);
  key.key = engine::KeyCode::Escape;
  key.down = true;
  InputEvent stick = Event(InputEvent::Kind::Stick);
  stick.position = {-0.3f, 1e-7f};
  InputEvent edit = Event(InputEvent::Kind::EditKey);
  edit.editKey = engine::EditKey::Submit;
  InputEvent rightStick = Event(InputEvent::Kind::RightStick);
  rightStick.position = {0.5f, -1};
  InputEvent wheel = Event(InputEvent::Kind::Scroll);
  wheel.position = {12.5f, 700};
  wheel.amount = {0, -1.25f};
  // This order fixes the indexes the round-trip test uses for frame 2, from text at 0 to wheel at
  // 6.
  for (const InputEvent& e : {text, key, stick, edit, Event(InputEvent::Kind::Composition), rightStick, wheel})
    w.Event(2, e);
  w.Frame(2, 0.0731f);
  // The top bit is set, so the value needs all 64 unsigned bits and fills all 16 hex digits.
  w.Hash(1, 0xfedcba9876543210ull);
  // The count passed here ends up in the "end 2" line and has to equal the number of frames
  // written.
  EXPECT_TRUE(w.Close(2, error)) << error;
  return path;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Recording, WhatIsWrittenReadsBackExactly) {
  Recording r;
  std::string error;
  ASSERT_TRUE(Recording::Read(WriteSample(), r, error)) << error;
  EXPECT_EQ(r.header.version, "1.2.3");
  EXPECT_EQ(r.header.seed, 4000000000u);
  EXPECT_FALSE(r.header.headless);
  EXPECT_EQ(r.header.people, 77);
  EXPECT_EQ(r.header.arena, "large");
  EXPECT_EQ(r.header.ads, "slow");
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_EQ(r.frames[0].dt, 1.0f / 30);
  EXPECT_EQ(r.frames[1].dt, 0.0731f);
  // A frame may carry no screen size, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(r.frames[0].screen);
  EXPECT_EQ(r.frames[0].screen->second, 960);
  ASSERT_EQ(r.frames[0].events.size(), 1u);
  EXPECT_EQ(r.frames[0].events[0].pointerId, -1);
  EXPECT_EQ(r.frames[0].events[0].position, engine::Vector2(0.1f, 959.7f));
  ASSERT_EQ(r.frames[1].events.size(), 7u);
  EXPECT_EQ(r.frames[1].events[0].text, "a b\nç");
  EXPECT_EQ(r.frames[1].events[1].key, engine::KeyCode::Escape);
  EXPECT_TRUE(r.frames[1].events[1].down);
  EXPECT_EQ(r.frames[1].events[2].position, engine::Vector2(-0.3f, 1e-7f));
  EXPECT_EQ(r.frames[1].events[3].editKey, engine::EditKey::Submit);
  EXPECT_EQ(r.frames[1].events[4].kind, InputEvent::Kind::Composition);
  EXPECT_EQ(r.frames[1].events[5].kind, InputEvent::Kind::RightStick);
  EXPECT_EQ(r.frames[1].events[5].position, engine::Vector2(0.5f, -1));
  EXPECT_EQ(r.frames[1].events[6].kind, InputEvent::Kind::Scroll);
  EXPECT_EQ(r.frames[1].events[6].position, engine::Vector2(12.5f, 700));
  EXPECT_EQ(r.frames[1].events[6].amount, engine::Vector2(0, -1.25f));
  EXPECT_EQ(r.seconds, std::vector<uint64_t>{0xfedcba9876543210ull});
}

TEST(Recording, ADamagedOrCutFileIsRefusedWithItsReason) {
  const std::string good = ReadText(WriteSample());
  // Changes the first occurrence only. A missing pattern fails the test, so a change of file
  // format cannot quietly turn a damaged case into the good file.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* says;
  };
  // Frame times are stored as hex floats: 1/30 s is 0x1.111112p-5, and its replacement 0x1p+20 is
  // 1048576 s, far beyond the 10 s limit. Cutting "61" to "6" leaves the text with an odd number
  // of hex digits, so its last byte is incomplete.
  const Case cases[] = {
      {"", "is not a recording"},
      {"\x89PNG\r\n\x1a\n\0\0", "is not a recording"},
      {good.substr(0, good.rfind("end")), "cut short"},
      {good.substr(0, good.size() / 2), "damaged"},
      {replace("f 2 ", "f 3 "), "frame 3 where 2 was due"},
      {replace("f 2 ", "f 99999999999999999999 "), "damaged"},
      {replace("f 2 ", "f -2 "), "damaged"},
      {replace("e 2 key 8 1", "e 1 key 8 1"), "out of frame order"},
      {replace("e 2 key 8 1", "e 2 key 99 1"), "cannot be read"},
      {replace("e 2 text", "e 2 text zz"), "cannot be read"},
      {replace("e 2 text 61", "e 2 text 6"), "cannot be read"},
      {replace("e 2 stick", "e 2 stick nan"), "cannot be read"},
      {replace("e 2 scroll", "e 2 scroll 1"), "cannot be read"},
      {replace("h 1 fedcba9876543210", "h 1 fedcba98765432"), "16 hex digits"},
      {replace("h 1 ", "h 2 "), "out of order"},
      {replace("end 2", "end 3"), "does not count"},
      {good + "f 3 0x1p-5\n", "after the end"},
      {replace("seed ", "seeds "), "header line"},
      {replace("arena large", "arena ../large"), "header line"},
      {replace("version 1.2.3\n", ""), "which version"},
      {replace("f 1 0x1.111112p-5", "f 1 0x1p+20"), "0 to 10 s"},
  };
  for (const Case& c : cases) {
    std::string path = TempFile("damaged");
    // The cases share one file, so trunc drops what the previous one left. The temporary stream
    // closes at the end of this statement, which puts the bytes in the file before Read opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    Recording r;
    std::string error;
    bool read = Recording::Read(path, r, error);
    EXPECT_FALSE(read) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "expected \"" << c.says << "\" in: " << error;
  }
  Recording r;
  std::string error;
  // Recordings from before the arena could be chosen played the city.
  std::string path = TempFile("no-arena");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << replace("arena large\n", "");
  ASSERT_TRUE(Recording::Read(path, r, error)) << error;
  // The arena line has a fallback, unlike the version line, whose absence is refused above.
  EXPECT_EQ(r.header.arena, "arena");
  EXPECT_FALSE(Recording::Read(TempFile("missing-file"), r, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
