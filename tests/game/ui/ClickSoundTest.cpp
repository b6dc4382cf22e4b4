/*
 * Checks that interface controls make their click sound when they should and stay silent
 * otherwise. Each test builds a bare object, runs one runtime step so that its components start,
 * then fires the control by hand and reads the play count from the audio device. The device and
 * the SoundManager are shared state, so SetUp and TearDown renew both around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Toggle.h"
#include "game/services/SoundManager.h"
#include "game/ui/AudioButton.h"
#include "game/ui/ButtonTool.h"

using engine::AudioDevice;
using engine::SceneObject;

namespace {

class ClickSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AudioDevice::Open());
    game::SoundManager::ResetForTests();
    // Registered under the name the tests count plays by, with generated samples in place of a
    // sound file.
    engine::AudioClip::Register("audio/anniu", [] {
      return engine::AudioClip::FromSamples("audio/anniu", 8000, 1, std::vector<float>(800, 0.1f));
    });
  }
  void TearDown() override {
    // The scene goes before the device, so no source is left using a device that has been closed.
    engine::Runtime::Reset();
    AudioDevice::Close();
    game::SoundManager::ResetForTests();
  }
};

TEST_F(ClickSound, ButtonsClickAndTogglesClickOnlyWhenTurnedOn) {
  SceneObject* object = SceneObject::Create("Play");
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<game::ButtonTool>();
  SceneObject* toggleObject = SceneObject::Create("Music");
  auto* toggle = toggleObject->AddComponent<engine::Toggle>();
  toggleObject->AddComponent<game::ButtonTool>();
  engine::Runtime::Step(1.0f / 30);  // listeners are attached before the first frame

  button->onClick.Invoke();
  EXPECT_EQ(AudioDevice::PlayCount("audio/anniu"), 1);
  toggle->set_isOn(true);
  EXPECT_EQ(AudioDevice::PlayCount("audio/anniu"), 2);
  toggle->set_isOn(false);
  EXPECT_EQ(AudioDevice::PlayCount("audio/anniu"), 2);
}

TEST_F(ClickSound, AMissingClipSilencesClicks) {
  // Replaces the loader from SetUp, and must do so before the click asks for the clip.
  engine::AudioClip::Register("audio/anniu", [] { return nullptr; });
  SceneObject* object = SceneObject::Create("Play");
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<game::ButtonTool>();
  engine::Runtime::Step(1.0f / 30);
  button->onClick.Invoke();
  EXPECT_EQ(AudioDevice::activeVoices(), 0);
}

TEST_F(ClickSound, AnAudioButtonSoundsOnlyWhileItCanBeUsed) {
  SceneObject* object = SceneObject::Create("Buy");
  auto* source = object->AddComponent<engine::AudioSource>();
  // The button sounds through the source on its own object, so the clip is set there.
  source->clip = engine::AudioClip::Load("audio/anniu");
  auto* button = object->AddComponent<game::AudioButton>();
  engine::Runtime::Step(1.0f / 30);
  engine::PointerEventData click;
  button->OnPointerClick(click);
  EXPECT_EQ(AudioDevice::PlayCount("audio/anniu"), 1);
  button->set_interactable(false);
  button->OnPointerClick(click);
  EXPECT_EQ(AudioDevice::PlayCount("audio/anniu"), 1);
  // A click that hides the button leaves it silent too.
  button->set_interactable(true);
  // The listener hides the object in the middle of the click, so the button has to look at its
  // state after onClick has run.
  button->onClick.AddListener([object] { object->SetActive(false); });
  button->OnPointerClick(click);
  EXPECT_EQ(AudioDevice::PlayCount("audio/anniu"), 1);
}

}  // namespace
