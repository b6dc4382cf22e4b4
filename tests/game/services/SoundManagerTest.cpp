/*
 * Checks how sound requests become voices on the manager's numbered layers, and when an AudioTool
 * component makes such a request by itself. The fixture opens the audio device, registers short
 * clips by path and fetches the manager; the tests then read the layers, the device's voice and
 * play counts, and the log. Layer 0 carries the music and layer 1 the effects. Playing a clip
 * replaces what the layer had, while one-shots add voices on top, and several expected counts rest
 * on that difference.
 */
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/ui/AudioTool.h"

namespace {

using engine::AudioDevice;
using game::SoundManager;

// One second is 8000 mono samples, so the 2 s clips used here hold 16000 each.
std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.1f);
  return engine::AudioClip::FromSamples(name, 8000, 1, samples);
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AudioDevice::Open());
    SoundManager::ResetForTests();
    // PlayMusic and PlaySound take bare names, so "city" and "coin" are registered under
    // Sound/bgm/ and Sound/sfx/. The lambda copies only the pointer, which stays valid because
    // string literals live as long as the program.
    for (const char* path : {"Sounds/kill", "Sounds/contagion", "Sound/sfx/coin", "Sound/bgm/city", "Loop/bed"})
      engine::AudioClip::Register(path, [path] { return Tone(path, 2); });
    engine::SceneManager::RegisterScene("Empty", [] {});
    sound = SoundManager::instance();
    ASSERT_NE(sound, nullptr);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    AudioDevice::Close();
  }
  // The index goes straight into effPlyers, so it must lie from 0 to layerCount - 1.
  engine::AudioSource& Layer(int layer) { return *sound->effPlyers[static_cast<size_t>(layer)]; }

  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, AMissingClipIsReportedOncePerPathUntilTheNextSceneLoad) {
  engine::LogCapture log;
  const std::string warning = "没有找到音效Sounds/none";
  EXPECT_EQ(sound->GetClip("Sounds/none"), nullptr);
  sound->PlayEffect("Sounds/none", 1, false);
  sound->PlayEffectOneShot("Sounds/none", 1, false);
  // Three requests through three different methods share one warning.
  EXPECT_EQ(log.Count(warning), 1u);
  EXPECT_FALSE(Layer(1).isPlaying()) << "a missing clip plays nothing";
  EXPECT_EQ(log.Count("没有找到音效Sounds/other"), 0u);
  sound->GetClip("Sounds/other");
  EXPECT_EQ(log.Count("没有找到音效Sounds/other"), 1u) << "each path warns for itself";

  engine::SceneManager::LoadScene("Empty");
  EXPECT_TRUE(sound->effclips.empty()) << "a scene load empties the cache";
  sound->GetClip("Sounds/none");
  sound->GetClip("Sounds/none");
  // The capture spans the whole test: one warning from before the load plus one for the two
  // requests after it.
  EXPECT_EQ(log.Count(warning), 2u);
}

TEST_F(SoundManagerTest, TheThrottledOneShotLetsOneSoundThroughPerCooldown) {
  struct Case {
    const char* name;
    std::vector<float> gaps;  // s of game clock between calls
    int plays;
  };
  // With a 0.1 s cooldown, calls every 0.04 s come at 0, 0.04, 0.08, 0.12, 0.16 and 0.20. The
  // first and the one at 0.12 play, and the next could play only from 0.22. If dropped calls
  // prolonged the cooldown, only the first would be heard.
  for (const Case& c : {
           Case{"two calls 0.05 s apart", {0.05f}, 1},
           Case{"two calls 0.15 s apart", {0.15f}, 2},
           Case{"a call every 0.04 s", {0.04f, 0.04f, 0.04f, 0.04f, 0.04f}, 2},
       }) {
    // Opens the throttle for the case's first call. The play count runs on between cases, so each
    // case compares against its own starting value.
    sound->nextTime = 0;
    const int before = AudioDevice::PlayCount("Sounds/contagion");
    sound->PlayEffectOneShot("Sounds/contagion", 0.1f, 1, false);
    for (float gap : c.gaps) {
      engine::Runtime::Step(gap);
      sound->PlayEffectOneShot("Sounds/contagion", 0.1f, 1, false);
    }
    EXPECT_EQ(AudioDevice::PlayCount("Sounds/contagion") - before, c.plays) << c.name;
    EXPECT_FLOAT_EQ(sound->cd, 0.1f);
    // After the last case this also lets the cooldown run out, since the call below the loop does
    // not set nextTime back.
    engine::Runtime::Step(1);
  }
  // Silences what the cases left sounding, so that a playing layer 1 can only come from the next
  // call.
  sound->Stop(1);
  // The throttled form overrides both the layer 4 and the loop flag passed here.
  sound->PlayEffectOneShot("Sounds/contagion", 0.1f, 4, true);
  EXPECT_TRUE(Layer(1).isPlaying()) << "always the effects layer";
  EXPECT_FALSE(Layer(4).isPlaying());
  EXPECT_FALSE(Layer(1).loop);
}

TEST_F(SoundManagerTest, PlayReplacesALayersClipWhileOneShotsLayerOnTopAndStopEndsBoth) {
  sound->PlayEffect("Loop/bed", 1, true);
  sound->PlayEffect("Sounds/kill", 1, false);
  EXPECT_EQ(AudioDevice::activeVoices(), 1) << "the layer's clip was replaced";
  sound->PlayEffectOneShot("Sounds/kill", 1, false);
  sound->PlayEffectOneShot("Sounds/kill", 1, false);
  EXPECT_EQ(AudioDevice::activeVoices(), 3);
  sound->PlayMusic("city");
  EXPECT_TRUE(Layer(0).isPlaying());
  EXPECT_TRUE(Layer(0).loop);
  EXPECT_EQ(Layer(0).channel, engine::AudioChannel::Music);
  sound->PlaySound("coin");
  EXPECT_EQ(AudioDevice::PlayCount("Sound/sfx/coin"), 1);
  sound->StopSound();
  EXPECT_FALSE(Layer(1).isPlaying());
  EXPECT_TRUE(Layer(0).isPlaying());
  sound->StopMusic();
  // Zero voices also shows that StopSound ended the two one-shots, not just the layer's own clip.
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
  sound->Stop(6);  // no such layer: nothing happens
}

TEST_F(SoundManagerTest, VolumeAndPitchReachOnlyTheSixLayers) {
  sound->SetMusicVolume(0.3f);
  sound->SetSoundVolume(0.6f);
  sound->SetVolumeByLayer(2, 0.5f);
  sound->SetVolumeByLayer(SoundManager::layerCount, 0.25f);  // one past the last layer
  sound->SetVolumeByLayer(7, 0.25f);
  sound->SetPitchByLayer(3, 1.5f);
  sound->SetPitchByLayer(6, 2);
  // Music volume lands on layer 0 and sound volume on layer 1; layers 3 to 5 were given no valid
  // volume and keep 1.
  const float volumes[] = {0.3f, 0.6f, 0.5f, 1, 1, 1};
  for (int layer = 0; layer < SoundManager::layerCount; ++layer) {
    EXPECT_FLOAT_EQ(sound->GetVolumeByLayer(layer), volumes[layer]) << layer;
    EXPECT_FLOAT_EQ(Layer(layer).pitch(), layer == 3 ? 1.5f : 1) << layer;
  }
  EXPECT_EQ(sound->GetVolumeByLayer(7), 0);
  EXPECT_EQ(sound->GetVolumeByLayer(SoundManager::layerCount), 0);
  // musicPlyer is a source apart from layer 0, so the music volume of 0.3 must not show up here.
  EXPECT_EQ(sound->musicPlyer->volume(), 1);
  EXPECT_EQ(sound->musicPlyer->pitch(), 1);
}

TEST(AudioTool, PlaysOnCreationOnEachEnableOrNeverAsAOneShotOrAsTheLayersClip) {
  ASSERT_TRUE(AudioDevice::Open());
  SoundManager::ResetForTests();
  struct Case {
    const char* name;
    game::PlayEvent event;
    game::AudioType type;
    int plays;   // after creation and two more enables
    int voices;  // still sounding on layer 2
  };
  // Effects play as one-shots, so three enables leave three voices; music replaces the layer's
  // clip, so three plays leave one.
  for (const Case& c : {
           Case{"effect on creation", game::PlayEvent::Awake, game::AudioType::Effect, 1, 1},
           Case{"effect on each enable", game::PlayEvent::Enable, game::AudioType::Effect, 3, 3},
           Case{"music on each enable", game::PlayEvent::Enable, game::AudioType::Music, 3, 1},
           Case{"never by itself", game::PlayEvent::Non, game::AudioType::Effect, 0, 0},
       }) {
    engine::Runtime::Reset();
    SoundManager::ResetForTests();
    // Named after the case, so its play count starts at 0. No frame is stepped after the load, so
    // none of the 2 s clips runs out before the voices are counted.
    auto clip = Tone(c.name, 2);
    // Built inside a scene, so its fields are set before it wakes, as a template's would be.
    engine::SceneManager::RegisterScene("Tool", [&] {
      auto* tool = engine::SceneObject::Create("Tool")->AddComponent<game::AudioTool>();
      tool->clip = clip;
      tool->playEvent = c.event;
      tool->audioType = c.type;
    });
    // Must run in the same pass of the loop, because the scene's builder holds c and clip by
    // reference.
    engine::SceneManager::LoadScene("Tool");
    auto* tool = engine::SceneObject::Find("Tool");
    ASSERT_NE(tool, nullptr);
    for (int i = 0; i < 2; ++i) {
      tool->SetActive(false);
      tool->SetActive(true);
    }
    EXPECT_EQ(AudioDevice::PlayCount(c.name), c.plays) << c.name;
    EXPECT_EQ(AudioDevice::activeVoices(), c.voices) << c.name;
  }
  engine::Runtime::Reset();
  AudioDevice::Close();
}

}  // namespace
