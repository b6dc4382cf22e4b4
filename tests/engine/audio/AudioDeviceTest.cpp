/*
 * Plays generated tones through AudioSource components on the real mixer and checks what the
 * device then reports: live voices, positions, gains and play counts per clip name. The fixture
 * opens the one shared device before a test and closes it after, so counts start from zero.
 * Because mixing goes on in another thread, a test either reads a state that must hold at once
 * after a call or polls with Eventually. The tests cover streaming, pausing, voice limits and the
 * return of library sources and buffers. A last test runs in a process of its own with a driver
 * that does not exist.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

using engine::AudioChannel;
using engine::AudioDevice;
using engine::AudioSource;

// The mixer runs in real time on its own thread; this waits for what it reports, never for a time.
bool Eventually(const std::function<bool()>& condition) {
  // The ten seconds are only a cap for a condition that stays false; a true one returns within
  // about 5 ms. The steady clock keeps a change of the system time from moving the deadline.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, for a condition that came true during the final sleep.
  return condition();
}

// The device's mute, pause and channel volumes are static, so a test that changes them could
// colour the next one. SetUp puts them back to plain values after opening, which lets an expected
// gain be worked out from the test alone.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test harness selects the library's null output, which mixes like a real device.
    ASSERT_TRUE(AudioDevice::Open()) << "no device even with ALSOFT_DRIVERS=null";
    AudioDevice::SetMuted(false);
    AudioDevice::SetPaused(false);
    AudioDevice::SetChannelVolume(AudioChannel::Music, 1);
    AudioDevice::SetChannelVolume(AudioChannel::Effects, 1);
  }
  void TearDown() override { AudioDevice::Close(); }

  // The clip may be null when a test uses only PlayOneShot, which brings its own. The source stays
  // on its default channel, and the scene object holds the component, so tests do not delete the
  // pointer.
  AudioSource* Source(std::shared_ptr<engine::AudioClip> clip, bool loop) {
    auto* source = engine::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->set_loop(loop);
    return source;
  }
};

TEST_F(AudioDeviceTest, AOneShotEndsByItselfWhileALoopPlaysOnUntilStopped) {
  auto blip = audiotest::Tone("blip", 0.05f);
  AudioSource* once = Source(blip, false);
  AudioSource* looping = Source(blip, true);
  once->Play();
  looping->Play();
  EXPECT_TRUE(once->isPlaying());
  ASSERT_TRUE(Eventually([&] { return !once->isPlaying(); }));
  EXPECT_TRUE(looping->isPlaying()) << "a looping clip outlives the same clip played once";
  looping->Stop();
  EXPECT_FALSE(looping->isPlaying());
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
  // The count is of starts by clip name over the whole device: one play from each source makes 2,
  // and neither the end nor the stop takes any away.
  EXPECT_EQ(AudioDevice::PlayCount("blip"), 2);
}

TEST_F(AudioDeviceTest, OneShotsLayerOverTheSourcesClipAndStopEndsThemAll) {
  AudioSource* source = Source(audiotest::Tone("bed", 0.5f), true);
  source->Play();
  // Two seconds is long enough for both pops to be still sounding at the counts below; a short
  // clip could end in between and make them vary.
  auto pop = audiotest::Tone("pop", 2.0f);
  source->PlayOneShot(pop);
  source->PlayOneShot(pop);
  // One voice for the looping bed plus two for the pops.
  EXPECT_EQ(AudioDevice::activeVoices(), 3) << "one-shots do not replace the clip nor each other";
  // The bed's old voice is replaced by a new one and the two pops go on, so the total stays 3
  // instead of rising to 4 or dropping to 1.
  source->Play();
  EXPECT_EQ(AudioDevice::activeVoices(), 3) << "Play restarts the source's own clip only";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
}

TEST_F(AudioDeviceTest, TheMixerGainIsTheSourceVolumeTimesItsChannelTimesTheMute) {
  // The channel picks which of the two volumes counts. Music at 0.5 with music volume 0.4 gives
  // 0.5 * 0.4 = 0.2, while Effects with the same numbers ignores the 0.4 and gives 0.5 * 1 = 0.5.
  struct Case {
    AudioChannel channel;
    float volume, music, effects;
    bool muted;
    float gain;
  };
  for (const Case& c : {
           Case{AudioChannel::Music, 1, 1, 1, false, 1},
           Case{AudioChannel::Music, 0.5f, 0.4f, 1, false, 0.2f},
           Case{AudioChannel::Effects, 0.5f, 0.4f, 1, false, 0.5f},
           Case{AudioChannel::Effects, 0.8f, 1, 0.25f, false, 0.2f},
           Case{AudioChannel::Effects, 2, 1, 1, false, 1},  // volumes stop at full
           Case{AudioChannel::Music, 1, 1, 1, true, 0},
       }) {
    AudioSource* source = Source(audiotest::Tone("tone", 2), true);
    source->Play();
    // Changed while playing: the voice follows at once.
    source->set_channel(c.channel);
    source->set_volume(c.volume);
    AudioDevice::SetChannelVolume(AudioChannel::Music, c.music);
    AudioDevice::SetChannelVolume(AudioChannel::Effects, c.effects);
    AudioDevice::SetMuted(c.muted);
    // The products of floats such as 0.8 and 0.25 need not be exact, hence the small tolerance.
    EXPECT_NEAR(source->outputGain(), c.gain, 1e-5f)
        << "volume " << c.volume << " music " << c.music << " effects " << c.effects << " muted " << c.muted;
    source->Stop();
    AudioDevice::SetMuted(false);
  }
}

TEST_F(AudioDeviceTest, AVoiceMovedToAnotherChannelTakesThatChannelsVolumeAtOnce) {
  AudioDevice::SetChannelVolume(AudioChannel::Music, 0.25f);
  AudioSource* source = Source(audiotest::Tone("tone", 2), true);
  source->Play();
  // The source has not been given a channel yet. A gain of 1 while Music stands at 0.25 shows that
  // the default is not Music.
  EXPECT_NEAR(source->outputGain(), 1, 1e-5f);
  source->set_channel(AudioChannel::Music);
  EXPECT_NEAR(source->outputGain(), 0.25f, 1e-5f) << "without touching the volume";
  source->set_channel(AudioChannel::Effects);
  EXPECT_NEAR(source->outputGain(), 1, 1e-5f);
}

TEST_F(AudioDeviceTest, AShortClipOnASourceAStoppedLongOneGaveBackPlaysOnceAndEnds) {
  AudioSource* source = Source(audiotest::Tone("long", 6), false);
  source->Play();
  source->Stop();
  // The 6 s clip was stopped, not finished, so its length must not linger on the voice that now
  // plays 0.05 s.
  source->clip = audiotest::Tone("short", 0.05f);
  source->Play();
  // A position that falls back while still playing is the clip sounding again.
  float last = 0;
  bool again = false;
  ASSERT_TRUE(Eventually([&] {
    // The position is read before the playing check. If the voice ends around the reading, the
    // check discards it, so a position back at zero after the end is not mistaken for a repeat.
    const float now = source->time();
    if (!source->isPlaying()) return true;
    // A fall counts only beyond 5 ms. From 0.040 to 0.010 is a repeat, as 0.015 < 0.040; from
    // 0.040 to 0.038 is not, as 0.043 is above it.
    again |= now + 0.005f < last;
    last = now;
    return again;
  }));
  EXPECT_FALSE(again) << "the short clip repeated until the long one would have ended";
}

TEST_F(AudioDeviceTest, APauseHoldsEveryVoiceInPlaceAndAResumeLetsThemGoOn) {
  auto tone = audiotest::Tone("tone", 1);
  AudioSource* before = Source(tone, false);
  AudioSource* during = Source(tone, false);
  before->Play();
  // Pausing before the mixer has moved would hold the voice at 0, and the check that it stays in
  // place would prove little.
  ASSERT_TRUE(Eventually([&] { return before->time() > 0; }));
  AudioDevice::SetPaused(true);
  during->Play();  // started in the pause: it waits too
  // Read after the pause is set, so the 100 ms sleep below must not change it by even a fraction;
  // the comparison is exact.
  const float held = before->time();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(before->time(), held) << "a paused voice stays where it was";
  EXPECT_EQ(during->time(), 0);
  EXPECT_TRUE(before->isPlaying() && during->isPlaying()) << "a paused voice is not over";
  AudioDevice::SetPaused(false);
  // Both voices must be seen moving: the one held part way goes on from its place, and the one
  // started in the pause leaves 0.
  EXPECT_TRUE(Eventually([&] { return before->time() > held && during->time() > 0; }));
  // Once resumed, a voice that had been held ends by itself like any other.
  EXPECT_TRUE(Eventually([&] { return !before->isPlaying() && !during->isPlaying(); }));
}

TEST_F(AudioDeviceTest, ALongClipStreamsToItsEndOrRoundAgainWhenLooping) {
  // Nine seconds at eight times the rate: about a second of listening, eight times the queue.
  auto music = audiotest::Tone("music", 9.0f, 8000);
  // A clip held whole in one buffer would pass the rest without a single refill, so the test first
  // makes sure that this one streams.
  ASSERT_TRUE(music->streamed());
  AudioSource* once = Source(music, false);
  AudioSource* looping = Source(music, true);
  for (AudioSource* source : {once, looping}) {
    source->set_pitch(8);
    source->Play();
  }
  ASSERT_TRUE(Eventually([&] { return !once->isPlaying(); })) << "the stream was not refilled to its end";
  // Both voices started together at the same speed, so by now the loop is at or near its own end
  // and needs its stream filled again from the beginning.
  EXPECT_TRUE(looping->isPlaying());
  looping->Stop();
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
}

TEST_F(AudioDeviceTest, AStreamedVoiceCountsTheTimeOfTheBuffersAlreadyPlayed) {
  // The queue holds about a second; a position past it must add what was already unqueued.
  for (int channels : {1, 2}) {
    // A stereo frame holds two samples where a mono one holds one, so turning played buffers into
    // seconds is tried with both layouts.
    auto music = audiotest::Tone("music", 9.0f, 8000, channels);
    ASSERT_TRUE(music->streamed());
    AudioSource* source = Source(music, false);
    source->set_pitch(8);
    source->Play();
    // At pitch 8 the position passes 3 s after about 0.4 s of listening, which is beyond what the
    // queue holds at one time.
    EXPECT_TRUE(Eventually([&] { return source->time() > 3; })) << channels << " channel(s): " << source->time();
    source->Stop();
  }
}

TEST_F(AudioDeviceTest, StoppedVoicesGiveTheirSourcesBackForLaterOnes) {
  // Far more voices one after another than the device has sources, none at once.
  auto pop = audiotest::Tone("pop", 3);
  AudioSource* source = Source(nullptr, false);
  AudioSource* other = Source(nullptr, false);
  // A round starts two voices and ends both, so a source that was not given back would soon leave
  // the device with none to hand out.
  for (int i = 0; i < AudioDevice::kMaxVoices * 3; ++i) {
    source->PlayOneShot(pop);
    other->PlayOneShot(pop);
    source->Stop();
    // Each voice has a source of its own: stopping one leaves the other sounding.
    ASSERT_TRUE(other->isPlaying()) << "voice " << i << " lost its source";
    other->Stop();
  }
  // A reopened device starts with a fresh pool.
  AudioDevice::Close();
  ASSERT_TRUE(AudioDevice::Open());
  // The component was made before the device was closed, and it must be able to play on the
  // reopened one.
  source->PlayOneShot(pop);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(AudioDevice::PlayCount("pop"), 1) << "the counts start again with the device";
}

TEST_F(AudioDeviceTest, AClipWithoutSoundStartsNoVoice) {
  // One frame is the shortest sound there is; none at all is nothing to play.
  AudioSource* empty = Source(audiotest::Tone("empty", 0), false);
  // Tone cuts seconds times rate down to whole frames: 0 s gives none, and 1/22050 s at 22050
  // frames a second gives one.
  AudioSource* tick = Source(audiotest::Tone("tick", 1.0f / 22050), false);
  empty->Play();
  tick->Play();
  EXPECT_FALSE(empty->isPlaying());
  EXPECT_EQ(AudioDevice::PlayCount("empty"), 0);
  // Only the count is checked for the single frame, since its voice may be over before isPlaying
  // could be asked.
  EXPECT_EQ(AudioDevice::PlayCount("tick"), 1);
}

TEST_F(AudioDeviceTest, AClipPlayedAfterAnotherWasDroppedStillSoundsLater) {
  // The dropped clip's buffer is given back; the library may hand its name to the next clip made.
  AudioSource* source = Source(audiotest::Tone("gone", 1), false);
  source->Play();
  source->Stop();
  // The source held the test's only reference to this clip, so clearing it lets the clip go.
  source->clip = nullptr;
  AudioSource* kept = Source(audiotest::Tone("kept", 3), false);
  kept->Play();
  kept->Stop();
  AudioSource* other = Source(audiotest::Tone("other", 3), false);
  other->Play();
  other->Stop();
  // The kept clip was first played before the other one existed. Playing it again now depends on
  // its buffer still being its own.
  kept->Play();
  // Waiting for a position past 0.1 s shows that sound is really being consumed, which a started
  // voice alone would not.
  EXPECT_TRUE(Eventually([&] { return kept->time() > 0.1f; })) << "the kept clip's sound was deleted with the other";
}

TEST_F(AudioDeviceTest, ASourceLayersAFewCopiesOfOneClipAndAsManyClipsAsItLikes) {
  AudioSource* source = Source(nullptr, false);
  auto pop = audiotest::Tone("pop", 3);
  auto kill = audiotest::Tone("kill", 3);
  for (int i = 0; i < 10; ++i) source->PlayOneShot(pop);
  source->PlayOneShot(kill);
  // The limit goes by clip and not by source: ten pops shrink to kMaxCopiesOfAClip voices, and the
  // kill adds one beside them.
  EXPECT_EQ(AudioDevice::activeVoices(), AudioSource::kMaxCopiesOfAClip + 1);
  EXPECT_EQ(AudioDevice::PlayCount("pop"), 10) << "each new copy still sounds, the oldest makes way";
}

TEST_F(AudioDeviceTest, PastTheVoiceLimitTheOldestOneShotGivesWayButALoopNever) {
  AudioSource* bed = Source(audiotest::Tone("bed", 1), true);
  bed->Play();
  AudioSource* shots = Source(nullptr, false);
  // Each shot gets a clip object of its own. Sharing one clip would run into the limit on copies
  // long before the limit on voices.
  for (int i = 0; i < AudioDevice::kMaxVoices + 8; ++i) shots->PlayOneShot(audiotest::Tone("pop", 3));
  // The bed and kMaxVoices + 8 shots ask for kMaxVoices + 9 voices, so nine shots have given way
  // and kMaxVoices - 1 still sound beside the bed.
  EXPECT_EQ(AudioDevice::activeVoices(), AudioDevice::kMaxVoices);
  EXPECT_TRUE(bed->isPlaying());
  EXPECT_EQ(AudioDevice::PlayCount("pop"), AudioDevice::kMaxVoices + 8);
}

TEST_F(AudioDeviceTest, WhenEveryVoiceLoopsANewOneStaysSilentAndTheLoopsPlayOn) {
  std::vector<AudioSource*> beds;
  for (int i = 0; i < AudioDevice::kMaxVoices; ++i) {
    beds.push_back(Source(audiotest::Tone("bed", 1), true));
    beds.back()->Play();
  }
  AudioSource* late = Source(audiotest::Tone("late", 3), false);
  late->Play();
  EXPECT_FALSE(late->isPlaying());
  // A play that finds no voice is not counted, unlike a one-shot that takes the place of an older
  // one.
  EXPECT_EQ(AudioDevice::PlayCount("late"), 0);
  EXPECT_EQ(AudioDevice::activeVoices(), AudioDevice::kMaxVoices);
  for (AudioSource* bed : beds) EXPECT_TRUE(bed->isPlaying());
}

TEST_F(AudioDeviceTest, OpeningTheDeviceAgainAndAgainLeavesNoFilesOpen) {
  // Counts this process's open descriptors through Linux's /proc. The iterator's own descriptor is
  // in both counts, so it cancels out.
  auto openFiles = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
  AudioDevice::Close();
  // One open and close goes before the first count, so whatever the library opens once and keeps
  // is already part of it.
  ASSERT_TRUE(AudioDevice::Open());
  AudioDevice::Close();
  const auto before = openFiles();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(AudioDevice::Open());
    AudioDevice::Close();
  }
  EXPECT_EQ(openFiles(), before);
  // Leaves the device open, as SetUp did, for the Close in TearDown.
  ASSERT_TRUE(AudioDevice::Open());
}

TEST(AudioWithoutDevice, TheGameRunsSilentWithOneLogLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh process, so the audio library reads the missing driver before anything else runs.
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        engine::LogCapture log;
        bool opened = AudioDevice::Open() || AudioDevice::Open();
        auto* source = engine::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = audiotest::Tone("tone", 0.1f);
        source->Play();
        source->PlayOneShot(source->clip);
        source->set_volume(0.5f);
        bool silent = !opened && !source->isPlaying() && AudioDevice::activeVoices() == 0;
        AudioDevice::Close();
        int code = silent && log.lines().size() == 1 && log.CountAtLeast(engine::LogLevel::Warning) == 1 ? 0 : 1;
        // The scene goes before exit: at exit the object registry may be destroyed before the scene.
        engine::Runtime::Reset();
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
