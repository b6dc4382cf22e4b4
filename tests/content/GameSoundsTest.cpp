/*
 * Measures every registered sound and holds the figures to fixed limits for peak, offset, silent
 * ends, loudness and length, with separate length limits for loops and effects. A second test
 * renders each effect twice and compares the samples.
 */
#include "content/sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/sounds/SoundLevels.h"
#include "engine/audio/AudioClip.h"

namespace {

// Figures instead of listening to each sound.
TEST(GameSounds, EverySoundIsCleanLevelledAndFreeOfClicks) {
  // Registering comes first, because the clips are then loaded by the path each sound is listed
  // under.
  content::GameSounds::Register();
  for (const content::GameSound& sound : content::GameSounds::All()) {
    const std::string path(sound.path);
    auto clip = engine::AudioClip::Load(path);
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_EQ(clip->name(), path);
    const content::SoundLevels m = content::SoundLevels::Measure(*clip);
    std::printf("%-18s %6.2f s  peak %.3f  rms %.3f  loudest-100ms rms %.3f  dc %.5f  ends %.4f/%.4f  seam %.4f\n",
                path.c_str(), m.seconds, m.peak, m.rms, m.loudestRms, m.offset, m.firstSample, m.lastSample,
                m.seamStep);
    EXPECT_LE(m.peak, 0.9f) << path << ": headroom below full scale";
    EXPECT_LT(m.offset, 0.002f) << path << ": no offset";
    EXPECT_LT(m.firstSample, 0.01f) << path << ": starts from silence";
    EXPECT_LT(m.lastSample, 0.01f) << path << ": ends in silence";
    // Matched loudness: nothing whispers, nothing shouts over the rest.
    EXPECT_GE(m.loudestRms, 0.07f) << path;
    // Together with the lower limit this allows a spread of 0.18 / 0.07, about 2.6 times or 8 dB,
    // between the loudest 100 ms of any two sounds.
    EXPECT_LE(m.loudestRms, 0.18f) << path;
    if (sound.loops) {
      EXPECT_GE(m.seconds, 20.0f) << path;
      EXPECT_LE(m.seconds, 40.0f) << path;
      EXPECT_LE(m.seamStep, 0.01f) << path << ": the loop joins without a step";
      EXPECT_TRUE(clip->streamed()) << path;
    } else {
      EXPECT_LE(m.seconds, 1.6f) << path << ": effects are short";
    }
  }
}

TEST(GameSounds, RenderingIsTheSameEveryTime) {
  for (const content::GameSound& sound : content::GameSounds::All()) {
    // Loops are left out, so only the effects are rendered twice.
    if (sound.loops) continue;
    EXPECT_EQ(sound.render().samples(), sound.render().samples()) << sound.path;
  }
}

}  // namespace
