/*
 * Checks that the player's options act when they are set, are stored, and are in force again after
 * a new start. The tests change an option through GameSettings, look at the audio, window,
 * frame-rate or vibration state it governs, call Restart and look again. Restart reopens the
 * store, puts that state back to start-up values and calls Apply, so a value found afterwards was
 * not simply left over. The engine state is shared by the tests, so TearDown resets it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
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
  // Counts the recorded host calls to the vibration class; each match adds 1. It is public because
  // the lambdas in the option table reach it through a GameSettingsTest reference, which protected
  // access from a derived test class would not allow.
  size_t Pulses() const {
    size_t n = 0;
    for (const auto& c : host.Calls()) n += c.starts_with("com.zorv.Misc.MiscHelp.");
    return n;
  }

 protected:
  void TearDown() override {
    AudioDevice::SetChannelVolume(AudioChannel::Music, 1);
    AudioDevice::SetChannelVolume(AudioChannel::Effects, 1);
    engine::Screen::set_fullScreen(false);
    engine::Application::set_targetFrameRate(30);
    ServicesFixture::TearDown();
  }
  // As a new start of the game: the store is opened again and the options are applied.
  void Restart() {
    engine::Prefs::Close();
    // Channels at full volume and vibration enabled are the opposite of an option switched off. An
    // option found off after a restart therefore got there through the stored value.
    AudioDevice::SetChannelVolume(AudioChannel::Music, 1);
    AudioDevice::SetChannelVolume(AudioChannel::Effects, 1);
    game::SDK::Misc::SetEnabled(true);
    engine::Screen::set_fullScreen(false);  // a window opens as a window
    // -1 is none of the caps the tests expect, so a cap seen after Restart must have been set by
    // Apply.
    engine::Application::set_targetFrameRate(-1);
    ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    GameSettings::Apply();
  }
};

// One row per option. `get` reads the choice and `inForce` looks at its effect, so an option that
// is stored without acting, or acts without being stored, fails one of the two.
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
         // The host keeps the calls of earlier probes, so the count before is subtracted: 2 before
         // and 4 after means that 2 calls were made now.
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
      {"full screen", GameSettings::FullScreen, GameSettings::SetFullScreen, false,
       [](GameSettingsTest&) { return engine::Screen::fullScreen(); }},
  };
  for (const Option& o : options) {
    SCOPED_TRACE(o.name);
    // Gold is written first so that the record holds something besides the option; it must still
    // be 250 after the option is stored and the store reopened.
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
    // Empties the store, so the next option is checked against its default on a fresh record.
    engine::Prefs::DeleteAll();
  }
}

TEST_F(GameSettingsTest, ColourBlindModeIsRememberedAndAnnouncedOnlyWhenItChanges) {
  int announced = 0;
  // The event is static and outlives the test, while the callback refers to a local counter. The
  // subscription is therefore removed, under the same `this`, before the test ends.
  GameSettings::eventColorBlindChanged.Subscribe(this, [&announced] { ++announced; });
  EXPECT_FALSE(GameSettings::ColorBlind());
  GameSettings::SetColorBlind(true);
  // Repeats the value just set: the first call changes false to true and is announced, this one
  // changes nothing, so the count stays at 1.
  GameSettings::SetColorBlind(true);
  EXPECT_EQ(announced, 1);
  Restart();
  EXPECT_TRUE(GameSettings::ColorBlind());
  GameSettings::eventColorBlindChanged.Unsubscribe(this);
}

TEST_F(GameSettingsTest, ADamagedValueLeavesTheOptionOn) {
  // A number that is neither 0 nor 1, and a text where a number belongs; both options must fall
  // back to their default, which is on.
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

namespace {

// A player who never chose a window mode keeps the one the game was started in (--fullscreen).
TEST_F(GameSettingsTest, WithoutAChoiceTheWindowKeepsTheModeItOpenedIn) {
  // Nothing is stored, so Apply has to leave the window alone, and FullScreen has to answer with
  // the window's present mode, not with a fixed default of false.
  engine::Screen::set_fullScreen(true);
  GameSettings::Apply();
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_TRUE(GameSettings::FullScreen());
}

// The cap steps through what is offered, paces the game at once and holds after a restart.
TEST_F(GameSettingsTest, TheFrameRateCapStepsThroughTheOfferedCapsAndHolds) {
  EXPECT_EQ(GameSettings::FrameRateCap(), 30) << "a fresh record";
  // Starting from 30, the steps run 60, 120, 0 and back to 30, so the last one proves the wrap.
  // Each step begins from the cap read back after the previous restart.
  for (int want : {60, 120, 0, 30}) {
    GameSettings::SetFrameRateCap(GameSettings::NextFrameRateCap(GameSettings::FrameRateCap()));
    EXPECT_EQ(engine::Application::targetFrameRate(), want) << "at once";
    Restart();
    EXPECT_EQ(GameSettings::FrameRateCap(), want);
    EXPECT_EQ(engine::Application::targetFrameRate(), want) << "in force from the start";
  }
}

// A cap that is not offered, stored by hand or asked for, is logged and paces nothing.
TEST_F(GameSettingsTest, ACapThatIsNotOfferedIsLoggedAndLeavesTheCapItFinds) {
  // The `logged` column separates two kinds of bad value: a number that is not offered gives a
  // warning, while a stored text falls back to 30 without one.
  const struct {
    const char* name;
    std::function<void()> store;
    int cap;
    bool logged;
  } cases[] = {
      {"a stored 7", [] { engine::Prefs::SetInt(GameSettings::key_setting_frame_rate, 7); }, 30, true},
      {"a stored -60", [] { engine::Prefs::SetInt(GameSettings::key_setting_frame_rate, -60); }, 30, true},
      {"a stored text", [] { engine::Prefs::SetString(GameSettings::key_setting_frame_rate, "fast"); }, 30, false},
      {"a stored 120", [] { engine::Prefs::SetInt(GameSettings::key_setting_frame_rate, 120); }, 120, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::DeleteAll();
    c.store();
    // Opened after the value is stored, so the lines counted come from the restart that reads it.
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(GameSettings::FrameRateCap(), c.cap);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.cap);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning) > 0, c.logged);
  }
  // This part depends on the last table row, which left 120 stored. A refusal that fell back to
  // the default would give 30 instead.
  engine::LogCapture log;
  GameSettings::SetFrameRateCap(45);
  EXPECT_EQ(GameSettings::FrameRateCap(), 120) << "the refused cap is not stored";
  EXPECT_EQ(engine::Application::targetFrameRate(), 120);
  EXPECT_TRUE(log.Contains("a frame-rate cap of 45 is not offered; kept 120"));
}

}  // namespace
