/*
 * Runs the real game scene on a fresh record and tests the pause, the settings screen, the
 * language choice and the colour-blind markers through the buttons and keys a player would use.
 * The fixture steps past the loading screen to the home screen, so each test begins there. From
 * that point Click and PressBack drive the interface, StartFight leads into a match, and Run moves
 * time on by fixed frames. Settings, translation, audio and preferences are reached through static
 * calls, so the tests compare what a screen shows with what those hold.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/GameScenes.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/crowd/RoleControl.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/presentation/LeaderMarker.h"
#include "game/roster/Role.h"
#include "game/services/GameSettings.h"
#include "game/ui/GamePanel.h"
#include "game/ui/GuidePostElement.h"
#include "game/ui/HomePanel.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RollText.h"
#include "game/ui/UIPanelManager.h"
#include "support/GameSceneSandbox.h"

namespace {

using game::PanelName;

// Thirty frames make one second: Run(45) is a second and a half, Run(90) three seconds.
constexpr float kFrame = 1.0f / 30;

// The game scene as the app builds it, on a fresh record.
class SettingsInGame : public ::testing::Test {
 protected:
  // The order matters: the sandbox gives the fresh record first, and the scenes are registered
  // before one is loaded by name. The loop then steps at most 12 seconds of frames and stops as
  // soon as the home screen is open.
  void SetUp() override {
    sandbox.Enter(7, GameSceneSandbox::Record::InDataFolder);
    engine::AudioDevice::Open();  // the null output of the test environment
    content::SceneOptions options;
    options.deterministic = true;
    options.autoplay = true;  // a leader left standing is soon eaten, which would end the match under test
    content::UpdateInterfaceSprites();
    content::RegisterScenes(options);
    ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
    // The loading screen comes first.
    for (int i = 0; i < 30 * 12 && !HomeOpen(); ++i) Run(1);
    // Fetched after the loop, since the manager may not exist while the scene is still loading;
    // HomeOpen allows for that.
    panels = game::UIPanelManager::Instance();
    ASSERT_TRUE(HomeOpen());
    Run(1);  // the home screen's buttons are wired before their first frame
  }
  void TearDown() override {
    sandbox.Leave();
    engine::AudioDevice::Close();
  }
  static bool HomeOpen() {
    game::UIPanelManager* manager = game::UIPanelManager::Instance();
    return manager && manager->PanelIsOpen(PanelName::HomePanel);
  }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
  }
  // One press takes two frames, one with the key down and one with it up. Without the release, a
  // second call would look like a key still held, not a new press.
  static void PressBack() {
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    engine::Runtime::Step(kFrame);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    engine::Runtime::Step(kFrame);
  }
  // Invokes the button's handler directly, with no pointer involved, then steps one frame so that
  // the result can show. The path is relative to the panel and must name the node that carries the
  // Button itself, not its label. A failed ASSERT here leaves only this helper, not the test that
  // called it.
  void Click(PanelName panel, const char* path) {
    game::BasePanel* open = panels->GetPanel(panel);
    ASSERT_NE(open, nullptr) << game::PanelNameText(panel);
    engine::Transform* button = open->transform().Find(path);
    ASSERT_NE(button, nullptr) << path;
    button->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    engine::Runtime::Step(kFrame);
  }
  void StartFight() {
    Click(PanelName::HomePanel, "Hide/Play");
    // Waits at most 300 frames, ten seconds, for the match to be running.
    for (int i = 0; i < 300 && !game::PausePanel::MatchRunning(); ++i) Run(1);
    ASSERT_TRUE(game::PausePanel::MatchRunning());
    // Lets the fight go on for a second and a half, so the clocks and the crowds are under way
    // when a test looks at them.
    Run(45);
  }
  // Gives the zero vector when the local player has no leader control.
  static engine::Vector3 LeaderPosition() {
    game::RoleControl* leader = game::PlayerManager::Instance().LocalPlayer()->control.get();
    return leader ? leader->transform().position() : engine::Vector3::zero();
  }

  GameSceneSandbox sandbox;
  // Not owned: the manager belongs to the loaded scene, and SetUp sets this once the home screen
  // is reached.
  game::UIPanelManager* panels = nullptr;
};

TEST_F(SettingsInGame, TheBackKeyPausesAFightWhoseClocksStandStillUntilItResumes) {
  StartFight();
  PressBack();
  ASSERT_TRUE(panels->PanelIsOpen(PanelName::PausePanel)) << "no pop-up was open, so the key pauses";
  game::GameScene* match = game::GameScene::Current();
  // Snapshots taken while already paused. They are compared exactly, without a tolerance, because
  // a clock that stands still must not change by even a rounding error.
  const float gameTime = engine::Time::time();
  const float remain = match->RemainTime();
  const engine::Vector3 leader = LeaderPosition();
  // Three seconds of frames are stepped, so a clock that ignored the pause would be plainly off.
  Run(90);
  EXPECT_EQ(engine::Time::time(), gameTime) << "no game time passes";
  EXPECT_EQ(match->RemainTime(), remain) << "nor match time";
  EXPECT_EQ(LeaderPosition(), leader) << "nothing moves";
  EXPECT_TRUE(engine::AudioDevice::paused()) << "nothing is heard";

  PressBack();
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::PausePanel)) << "the key closes the pop-up again";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(engine::AudioDevice::paused());
  const float resumedAt = engine::Time::time();
  Run(30);
  // Thirty frames of 1/30 add up to one second; the tolerance covers only float rounding. A jump
  // over the three paused seconds would show here as well.
  EXPECT_NEAR(engine::Time::time() - resumedAt, 1.0f, 1e-4f) << "the clock carries on at its own pace";
  EXPECT_TRUE(game::PausePanel::MatchRunning()) << "the same match goes on";
  EXPECT_LT(match->RemainTime(), remain);
}

TEST_F(SettingsInGame, HomeFromThePauseGivesTheMatchUpAndShowsTheHomeScreen) {
  StartFight();
  // Pauses by direct call; the way through the back key has its own test above.
  ASSERT_TRUE(game::PausePanel::PauseMatch());
  Run(1);
  Click(PanelName::PausePanel, "Window/Home");
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::PausePanel));
  EXPECT_TRUE(panels->PanelIsOpen(PanelName::HomePanel));
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::GamePanel)) << "the HUD goes with the match";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Run(30);
  EXPECT_FALSE(game::PausePanel::MatchRunning()) << "the match was thrown away";
  EXPECT_FALSE(panels->HandleBack()) << "on the home screen the back key is not taken for a pause";
}

// SetUp stops on the home screen, so no match is running when the pause is asked for.
TEST_F(SettingsInGame, NoPauseOutsideAFight) {
  EXPECT_FALSE(game::PausePanel::PauseMatch());
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::PausePanel));
}

TEST_F(SettingsInGame, ResetProgressWipesTheRecordOnlyOnceConfirmed) {
  game::PlayerData& player = game::PlayerData::Instance();
  // Values a fresh record does not have, so that a wipe can be told from no change.
  player.SetGoldNum(900, false);
  player.SetPlayerLevel(4);
  Click(PanelName::HomePanel, "Hide/Setting");
  ASSERT_TRUE(panels->PanelIsOpen(PanelName::SettingsPanel));

  Click(PanelName::SettingsPanel, "Window/Reset");
  ASSERT_TRUE(panels->PanelIsOpen(PanelName::ConfirmPanel));
  EXPECT_EQ(player.GetGoldNum(), 900) << "asking wipes nothing";
  Click(PanelName::ConfirmPanel, "Window/Cancel");
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::ConfirmPanel));
  EXPECT_EQ(player.GetGoldNum(), 900) << "nor does cancelling";

  Click(PanelName::SettingsPanel, "Window/Reset");
  // Back closes just the top pop-up: the question goes, and the settings screen under it stays
  // open for the next try.
  PressBack();
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::ConfirmPanel)) << "the back key is a cancel";
  EXPECT_TRUE(panels->PanelIsOpen(PanelName::SettingsPanel));
  EXPECT_EQ(player.GetGoldNum(), 900);

  // A switch left off is on again with the fresh record, at once.
  game::GameSettings::SetMusic(false);
  Click(PanelName::SettingsPanel, "Window/Reset");
  Click(PanelName::ConfirmPanel, "Window/Confirm");
  // The key itself is gone from the preferences, not merely set to 0; the getters below then
  // answer with a new player's values, 0 gold and level 1.
  EXPECT_FALSE(engine::Prefs::HasKey(game::PlayerData::key_playergoldnum));
  EXPECT_EQ(engine::AudioDevice::ChannelVolume(engine::AudioChannel::Music), 1.0f) << "the music is back";
  EXPECT_EQ(player.GetGoldNum(), 0);
  EXPECT_EQ(player.GetPlayerLevel(), 1);
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::SettingsPanel));
  EXPECT_FALSE(panels->PanelIsOpen(PanelName::ConfirmPanel));
  EXPECT_TRUE(panels->PanelIsOpen(PanelName::HomePanel)) << "back on the home screen";
  auto* home = static_cast<game::HomePanel*>(panels->GetPanel(PanelName::HomePanel));
  ASSERT_NE(home->text_gold.get(), nullptr);
  // Reads the counter's own number, because a wiped record does not by itself prove that the
  // screen was refreshed.
  EXPECT_EQ(home->text_gold->Number(), 0) << "the home screen shows the fresh record's gold";
}

// Each switch opens showing what the settings hold, whichever way they were left.
TEST_F(SettingsInGame, EverySwitchOpensShowingItsSetting) {
  // Pairs each switch's node with the static getter and setter of its setting, so one loop can
  // cover them all.
  const struct {
    const char* path;
    bool (*held)();
    void (*set)(bool);
  } switches[] = {{"Window/Music/Switch", &game::GameSettings::Music, &game::GameSettings::SetMusic},
                  {"Window/Sound/Switch", &game::GameSettings::Sound, &game::GameSettings::SetSound},
                  {"Window/Vibration/Switch", &game::GameSettings::Vibration, &game::GameSettings::SetVibration},
                  {"Window/ColorBlind/Switch", &game::GameSettings::ColorBlind, &game::GameSettings::SetColorBlind}};
  for (bool first : {true, false}) {
    // Alternate the switches, so a switch that kept an earlier panel's state, or its neighbour's, shows wrong.
    bool on = first;
    // Flips before each use: with first true, Music is set off, Sound on, Vibration off and
    // Colour-blind on. The second round sets the exact opposite, so each switch is seen in both
    // states.
    for (const auto& s : switches) s.set(on = !on);
    Click(PanelName::HomePanel, "Hide/Setting");
    game::BasePanel* settings = panels->GetPanel(PanelName::SettingsPanel);
    ASSERT_NE(settings, nullptr);
    for (const auto& s : switches) {
      engine::Transform* node = settings->transform().Find(s.path);
      ASSERT_NE(node, nullptr) << s.path;
      EXPECT_EQ(node->gameObject().GetComponent<engine::Toggle>()->isOn(), s.held()) << s.path;
    }
    // Closed again so that the next round really opens the panel and has to read the settings
    // anew.
    Click(PanelName::SettingsPanel, "Window/Close");
    ASSERT_FALSE(panels->PanelIsOpen(PanelName::SettingsPanel));
  }
}

// The language button walks through the languages; each applies at once, to the settings and to the
// home screen under them, is kept in the record, and outlives a reset of the progress.
TEST_F(SettingsInGame, TheLanguageChangesAtOnceAndIsKept) {
  engine::Translation::UseFolder(THRONG_LOCALE_DIR, "throng");
  // A known starting point: the first click in the steps below must lead from English to German.
  game::LanguageSetting::Set("en");
  Click(PanelName::HomePanel, "Hide/Setting");
  ASSERT_TRUE(panels->PanelIsOpen(PanelName::SettingsPanel));
  // Reads a label's text from any panel. The canvas is prepared first, so a change made by the
  // last click has reached the labels.
  auto label = [&](PanelName panel, const char* path) {
    engine::CanvasSystem::Prepare();  // as the next frame draws them
    return panels->GetPanel(panel)->transform().Find(path)->gameObject().GetComponent<engine::Text>()->text();
  };
  const char* choice = "Window/Language/Choice/Label";
  EXPECT_EQ(label(PanelName::SettingsPanel, choice), "English");
  // The expected order is de, zh_CN, en and then de again. The fourth step shows that the walk
  // wraps round, and it leaves German chosen for the reset that follows.
  struct Step {
    const char *code, *name, *play, *title;
  } steps[] = {
      {"de", "Deutsch", "SPIELEN", "OPTIONEN"},
      {"zh_CN", "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xBC\x80\xE5\xA7\x8B",
       "\xE8\xAE\xBE\xE7\xBD\xAE"},
      {"en", "English", "PLAY", "SETTINGS"},
      {"de", "Deutsch", "SPIELEN", "OPTIONEN"},
  };
  for (const Step& step : steps) {
    Click(PanelName::SettingsPanel, "Window/Language/Choice");
    EXPECT_EQ(engine::Translation::Language(), step.code);
    EXPECT_EQ(label(PanelName::SettingsPanel, choice), step.name);
    EXPECT_EQ(label(PanelName::SettingsPanel, "Window/Ribbon/Title"), step.title);
    EXPECT_EQ(label(PanelName::HomePanel, "Hide/Play/Label"), step.play) << "the screen under the settings too";
    EXPECT_EQ(engine::Prefs::GetString(game::LanguageSetting::key_setting_language), step.code);
  }
  // The progress is wiped while German is chosen, so a language that fell back to the starting one
  // would show.
  Click(PanelName::SettingsPanel, "Window/Reset");
  Click(PanelName::ConfirmPanel, "Window/Confirm");
  EXPECT_EQ(engine::Prefs::GetString(game::LanguageSetting::key_setting_language), "de") << "not progress: kept";

  // What the next start reads: the stored choice, and for a value the game has no language for, the system's.
  engine::Translation::Use("en");
  // Use switched the active language but left the stored choice at de, so Apply has to read the
  // preference to get German back.
  game::LanguageSetting::Apply();
  EXPECT_EQ(engine::Translation::Language(), "de");
  engine::Prefs::SetString(game::LanguageSetting::key_setting_language, "xx");
  ::setenv("LANGUAGE", "zh_CN", 1);
  // The variable is set just for this call. The language is settled inside Apply and still holds
  // after the variable is removed.
  game::LanguageSetting::Apply();
  ::unsetenv("LANGUAGE");
  EXPECT_EQ(engine::Translation::Language(), "zh_CN");

  // Without its catalogue a language shows English, and the button still moves on to the next.
  engine::Translation::UseFolder(std::filesystem::path(::testing::TempDir()) / "no-catalogues", "throng");
  game::LanguageSetting::Set("en");
  // Confirming the reset closed the settings, so they are opened again from the home screen.
  Click(PanelName::HomePanel, "Hide/Setting");
  for (const char* code : {"de", "zh_CN", "en"}) {
    Click(PanelName::SettingsPanel, "Window/Language/Choice");
    // The stored choice and the shown language part here. The button must step on from the stored
    // one: going by the shown one, which stays en, it would store de every time.
    EXPECT_EQ(engine::Prefs::GetString(game::LanguageSetting::key_setting_language), code);
    EXPECT_EQ(engine::Translation::Language(), "en");
    EXPECT_EQ(label(PanelName::SettingsPanel, choice), "English") << "the label names what is shown";
  }
  // The folder is set through a static call and would outlast this test, so the real catalogues
  // are put back.
  engine::Translation::UseFolder(THRONG_LOCALE_DIR, "throng");
}

TEST_F(SettingsInGame, ColourBlindModeMarksEveryLeaderWithAShapeOfItsOwn) {
  StartFight();
  // Collects the markers of the leaders still fighting; a competitor without a leader or already
  // out is skipped. It looks them up afresh on each call, and each leader must carry exactly one.
  auto markers = [] {
    std::vector<game::LeaderMarker*> found;
    for (const auto& role : game::PlayerManager::Instance().Roles()) {
      game::RoleControl* leader = role->control.get();
      if (!leader || role->state != game::RoleState::Fight) continue;
      auto mine = leader->gameObject().GetComponentsInChildren<game::LeaderMarker>();
      EXPECT_EQ(mine.size(), 1u) << role->Name();
      if (!mine.empty()) found.push_back(mine[0]);
    }
    return found;
  };
  std::vector<game::LeaderMarker*> all = markers();
  ASSERT_GE(all.size(), 9u) << "the player and eight robots";
  for (auto* marker : all) EXPECT_FALSE(marker->Shown()) << "off by default";

  game::GameSettings::SetColorBlind(true);
  std::set<game::MarkerShape> shapes;
  for (auto* marker : markers()) {
    EXPECT_TRUE(marker->Shown()) << "shown at once";
    shapes.insert(marker->shape);
  }
  // A set drops duplicates, so nine leaders with a shared shape would give only eight entries. No
  // frame is stepped between the two calls of markers, so both see the same competitors.
  EXPECT_EQ(shapes.size(), all.size()) << "no two competitors share a shape";
  // The markers in the world switch at once, while the HUD gets a frame to update before its
  // badges are read.
  Run(1);
  auto* hud = static_cast<game::GamePanel*>(panels->GetPanel(PanelName::GamePanel));
  ASSERT_NE(hud, nullptr);
  std::set<const engine::Sprite*> pictures;
  for (const auto& [role, badge] : hud->guidePost.badges()) {
    engine::Image* shape = badge->shape.get();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->enabled()) << "the guide-post badge carries the shape too";
    // The expected picture is worked out from the competitor's Index, which ties the badge to that
    // competitor and not just to some valid shape.
    EXPECT_EQ(shape->sprite(), engine::SpriteLibrary::Find(game::MarkerSprite(game::MarkerShapeFor(role->Index))))
        << "the same shape as in the world";
    pictures.insert(shape->sprite().get());
  }
  EXPECT_EQ(pictures.size(), hud->guidePost.badges().size());
  // A missing sprite would count as one more distinct picture and could slip through the size
  // check above, so null is ruled out separately.
  EXPECT_EQ(pictures.count(nullptr), 0u);

  game::GameSettings::SetColorBlind(false);
  for (auto* marker : markers()) EXPECT_FALSE(marker->Shown());
  // Again one frame for the HUD before its badges are checked, this time for being hidden.
  Run(1);
  for (const auto& [role, badge] : hud->guidePost.badges()) EXPECT_FALSE(badge->shape->enabled());
}

}  // namespace
