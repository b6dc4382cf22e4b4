#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/data/PlayerData.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesFixture.h"
#include "game/services/SoundManager.h"
#include "game/ui/AudioTool.h"

namespace {

using engine::AudioChannel;
using engine::AudioDevice;
using game::GameSettings;

class GameSettingsTest : public ServicesFixture {
 public:
  size_t Pulses() const {
    size_t n = 0;
    for (const auto& c : host.Calls()) n += c.starts_with("com.zorv.Misc.MiscHelp.");
    return n;
  }

 protected:
  void TearDown() override {
    AudioDevice::SetChannelVolume(AudioChannel::Music, 1);
    AudioDevice::SetChannelVolume(AudioChannel::Effects, 1);
    ServicesFixture::TearDown();
  }
  // As a new start of the game: the store is opened again and the options are applied.
  void Restart() {
    engine::Prefs::Close();
    AudioDevice::SetChannelVolume(AudioChannel::Music, 1);
    AudioDevice::SetChannelVolume(AudioChannel::Effects, 1);
    game::SDK::Misc::SetEnabled(true);
    ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    GameSettings::Apply();
  }
};

struct Option {
  const char* name;
  std::function<bool()> get;
  std::function<void(bool)> set;
  bool defaultValue;
  // Whether the option's effect is in force right now.
  std::function<bool(GameSettingsTest&)> inForce;
};

TEST_F(GameSettingsTest, EachOptionActsAtOnceAndIsBackAfterARestart) {
  const Option options[] = {
      {"music", GameSettings::Music, GameSettings::SetMusic, true,
       [](GameSettingsTest&) { return AudioDevice::ChannelVolume(AudioChannel::Music) == 1; }},
      {"sound", GameSettings::Sound, GameSettings::SetSound, true,
       [](GameSettingsTest&) { return AudioDevice::ChannelVolume(AudioChannel::Effects) == 1; }},
      {"vibration", GameSettings::Vibration, GameSettings::SetVibration, true,
       [](GameSettingsTest& t) {
         size_t before = t.Pulses();
         game::SDK::Misc::ResetForTests();  // no pulse still running
         game::SDK::Misc::SetEnabled(GameSettings::Vibration());
         game::SDK::Misc::Vibrator(0.01f);
         game::SDK::Misc::ContinueVibrator({0.1f, 0.2f}, 1);
         size_t made = t.Pulses() - before;
         // Either both calls reach the phone or neither does.
         EXPECT_TRUE(made == 0 || made == 2) << made << " of 2 vibration calls made";
         return made == 2;
       }},
  };
  for (const Option& o : options) {
    SCOPED_TRACE(o.name);
    game::PlayerData::Instance().SetGoldNum(250, false);
    EXPECT_EQ(o.get(), o.defaultValue) << "a fresh record";
    EXPECT_EQ(o.inForce(*this), o.defaultValue);
    o.set(!o.defaultValue);
    EXPECT_EQ(o.inForce(*this), !o.defaultValue) << "at once";
    Restart();
    EXPECT_EQ(o.get(), !o.defaultValue) << "read back from the reopened store";
    EXPECT_EQ(o.inForce(*this), !o.defaultValue) << "in force from the start";
    EXPECT_EQ(game::PlayerData::Instance().GetGoldNum(), 250) << "the rest of the record is untouched";
    o.set(o.defaultValue);
    EXPECT_EQ(o.inForce(*this), o.defaultValue) << "switched back";
    engine::Prefs::DeleteAll();
  }
}

TEST_F(GameSettingsTest, ColourBlindModeIsRememberedAndAnnouncedOnlyWhenItChanges) {
  int announced = 0;
  GameSettings::eventColorBlindChanged.Subscribe(this, [&announced] { ++announced; });
  EXPECT_FALSE(GameSettings::ColorBlind());
  GameSettings::SetColorBlind(true);
  GameSettings::SetColorBlind(true);
  EXPECT_EQ(announced, 1);
  Restart();
  EXPECT_TRUE(GameSettings::ColorBlind());
  GameSettings::eventColorBlindChanged.Unsubscribe(this);
}

TEST_F(GameSettingsTest, ADamagedValueLeavesTheOptionOn) {
  engine::Prefs::SetInt(GameSettings::key_setting_music, 7);
  engine::Prefs::SetString(GameSettings::key_setting_sound, "loud");
  Restart();
  EXPECT_TRUE(GameSettings::Music());
  EXPECT_TRUE(GameSettings::Sound());
  EXPECT_EQ(AudioDevice::ChannelVolume(AudioChannel::Effects), 1);
}

TEST_F(GameSettingsTest, TheBackgroundMusicFollowsTheMusicSetting) {
  engine::SceneObject::Create("SoundManager")->AddComponent<game::SoundManager>();
  auto* music = engine::SceneObject::Create("Music")->AddComponent<game::AudioTool>();
  music->audioType = game::AudioType::Music;
  music->loop = true;
  music->PlayAudio();
  engine::AudioSource* layer = game::SoundManager::instance()->effPlyers[2].get();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->channel, AudioChannel::Music) << "switching music off silences it; switching sound off does not";
  engine::Runtime::Reset();
}

}  // namespace
