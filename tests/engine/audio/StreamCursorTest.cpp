/*
 * Cuts short clips into 16-bit chunks with a StreamCursor and compares the joined chunks with the
 * clip's own PCM, then checks how AudioClip converts samples and shares registered clips. The
 * cursor keeps its place between Fill calls, so one cursor serves a whole run of chunks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/StreamCursor.h"

namespace {

// Gives every sample its own value, counting from 1, so a gap or repeat shows up and no sample
// equals the zeros of a fresh chunk. In stereo, frame 2 channel 1 becomes 2 * 2 + 1 + 1 = 6.
std::shared_ptr<engine::AudioClip> Ramp(int frames, int channels) {
  std::vector<float> samples;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) samples.push_back((f * channels + c + 1) / 32767.0f);
  return engine::AudioClip::FromSamples("ramp", 1000, channels, samples);
}

TEST(StreamCursor, ChunksJoinIntoTheClipAndALoopWrapsWithoutAGapOrARepeat) {
  struct Case {
    const char* name;
    int frames, channels, chunkFrames, chunks;
    bool loop;
    int expectedFrames;  // frames delivered by all chunks together
  };
  // Without a loop, 100 frames in chunks of 30 arrive as 30, 30, 30 and 10; with a loop, ten full
  // chunks give 300.
  for (const Case& c : {
           Case{"mono, chunks divide the clip", 100, 1, 25, 4, false, 100},
           Case{"mono, last chunk short", 100, 1, 30, 4, false, 100},
           Case{"stereo, past the end", 50, 2, 20, 5, false, 50},
           Case{"mono loop, wraps mid-chunk", 100, 1, 30, 10, true, 300},
           Case{"stereo loop, clip shorter than a chunk", 7, 2, 16, 3, true, 48},
       }) {
    auto clip = Ramp(c.frames, c.channels);
    engine::StreamCursor cursor;
    std::vector<int16_t> joined;
    for (int k = 0; k < c.chunks; ++k) {
      std::vector<int16_t> chunk(static_cast<size_t>(c.chunkFrames * c.channels));
      size_t got = cursor.Fill(*clip, c.loop, chunk);
      // Fill returns frames, while the buffer holds interleaved samples, hence the factor of
      // channels.
      joined.insert(joined.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got * c.channels));
    }
    ASSERT_EQ(joined.size(), static_cast<size_t>(c.expectedFrames * c.channels)) << c.name;
    for (size_t i = 0; i < joined.size(); ++i) {
      ASSERT_EQ(joined[i], clip->pcm()[i % clip->pcm().size()]) << c.name << " at sample " << i;
    }
  }
}

TEST(StreamCursor, AnEmptyClipGivesNothingEvenWhenLooping) {
  auto empty = engine::AudioClip::FromSamples("empty", 1000, 1, {});
  engine::StreamCursor cursor;
  std::vector<int16_t> chunk(16);
  EXPECT_EQ(cursor.Fill(*empty, true, chunk), 0u);
}

TEST(AudioClip, SamplesBeyondFullScaleAreClampedAndRegisteredClipsAreBuiltOnce) {
  const float samples[] = {0, 0.5f, 1.5f, -2, -1};
  auto clip = engine::AudioClip::FromSamples("c", 8000, 1, samples);
  // Full scale is 32767 on both sides: 0.5 gives 16383.5, rounded to 16384, and -2 is clamped to
  // -1, which gives -32767.
  EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{0, 16384, 32767, -32767, -32767}));

  int builds = 0;
  engine::AudioClip::Register("Test/once", [&] {
    ++builds;
    return engine::AudioClip::FromSamples("Test/once", 8000, 1, samples);
  });
  auto first = engine::AudioClip::Load("Test/once");
  auto second = engine::AudioClip::Load("Test/once");
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(first, second);
  EXPECT_EQ(engine::AudioClip::Load("Test/none"), nullptr);
}

}  // namespace
