#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/MsgCenter.h"
#include "game/crowd/RoleControl.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/report/MatchReporter.h"
#include "game/roster/GameConfig.h"
#include "game/roster/Role.h"
#include "game/services/AD.h"
#include "game/ui/CheckPanel.h"
#include "game/ui/EndPanel.h"
#include "game/ui/FreecoinTips.h"
#include "game/ui/GivePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/InterfaceAutoPilot.h"
#include "game/ui/KillPanel.h"
#include "game/ui/RollText.h"
#include "game/ui/SettlementItem.h"
#include "game/ui/UIPanelManager.h"
#include "game/ui/WheelSector.h"
#include "support/GameSceneSandbox.h"

using game::PanelName;
using game::PlayerData;

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr float kMatchSeconds = 20;

// A whole number a label shows ("+40", "×3", "50"): its digits.
int Shown(const engine::Text* text) {
  EXPECT_NE(text, nullptr);
  int value = 0;
  for (char c : text ? text->text() : std::string()) {
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return value;
}

// What the player record holds that a screen can pay.
struct Holdings {
  int gold = 0;
  int level = 0;
  int exp = 0;
  int speed = 0;
  int magnet = 0;

  static Holdings Now() {
    PlayerData& d = PlayerData::Instance();
    return {d.GetGoldNum(), d.GetPlayerLevel(), d.GetPlayerExp(), d.GetSpeedTimes(), d.GetMagneticTimes()};
  }
  // What the record gained since `before`, experience counted across level-ups.
  Holdings Since(const Holdings& before) const {
    return {gold - before.gold, 0, game::MatchReporter::ExperienceBetween(before.level, before.exp, level, exp),
            speed - before.speed, magnet - before.magnet};
  }
};

// A new player goes through every screen that pays, with the real game scene, templates and desktop
// host (videos watched to the end at once), a bot at the crowd and the test's own finger on the
// buttons. After each screen, every gold and experience figure it showed is what the record gained.
class RewardsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox.Enter(5, GameSceneSandbox::Record::InDataFolder);
    game::PlayerData::notices.uplevel = false;
    game::PlayerData::notices.skinids.clear();
    engine::Host::Use(std::make_shared<engine::DesktopHost>(engine::DesktopHostSettings{}));
    content::UpdateInterfaceSprites();
    content::SceneOptions options;
    options.autoplay = true;
    options.deterministic = true;
    content::RegisterScenes(options);
    ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Host::Use(nullptr);
    sandbox.Leave();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (game::GameScene* match = game::GameScene::Current()) match->time = kMatchSeconds;
      engine::Runtime::Step(kFrame);
    }
  }
  static bool Until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  static game::UIPanelManager& Panels() { return *game::UIPanelManager::Instance(); }
  // The panel when it is open and in front of nothing but toasts.
  template <class P>
  static P* Up(PanelName name) {
    auto* panel = static_cast<P*>(Panels().GetPanel(name));
    return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
  }
  static bool IsUp(PanelName name) { return Up<game::BasePanel>(name) != nullptr; }
  // A panel's buttons are wired on its first frame.
  static void Press(game::BasePanel& panel, const char* button) {
    Frames(1);
    engine::Button* b = game::InterfaceAutoPilot::FindButton(panel, button);
    ASSERT_NE(b, nullptr) << button;
    b->onClick.Invoke();
    Frames(1);
  }
  static bool VideoReady(const char* placement) {
    game::AD* ad = game::AD::instance();
    return ad && ad->CanShowAd(placement);
  }
  // Back home, the counters show the record.
  static void ExpectHomeShowsTheRecord() {
    ASSERT_TRUE(Until([] { return IsUp(PanelName::HomePanel); }, 3));
    Frames(45);  // a coin roll lasts under a second
    // What the home screen announces on the way back pays nothing; it is put away.
    for (int i = 0; i < 6; ++i) {
      if (auto* p = Up<game::BasePanel>(PanelName::LevelUpPanel)) {
        Press(*p, "Ok");
      } else if (auto* p = Up<game::BasePanel>(PanelName::NewSkinPanel)) {
        Press(*p, "Wear");
      } else if (auto* p = Up<game::BasePanel>(PanelName::SkinShopPanel)) {
        Press(*p, "Close");
      }
      Frames(5);
    }
    auto* home = Up<game::HomePanel>(PanelName::HomePanel);
    ASSERT_NE(home, nullptr);
    PlayerData& d = PlayerData::Instance();
    engine::Text* gold = home->text_gold ? home->text_gold->GetComponent<engine::Text>() : nullptr;
    EXPECT_EQ(Shown(gold), d.GetGoldNum()) << "the home counter";
    ASSERT_TRUE(home->text_exp);
    EXPECT_TRUE(home->text_exp->text().starts_with(std::to_string(d.GetPlayerExp()) + "/")) << home->text_exp->text();
  }
  // From the fight to the end screen, through it and home again; what it showed is what it paid.
  void EndScreen(const Holdings& before) {
    ASSERT_TRUE(Until([] { return IsUp(PanelName::EndPanel); }, kMatchSeconds + 5));
    auto* end = Up<game::EndPanel>(PanelName::EndPanel);
    const int gold = Shown(end->text_getgold.get()), exp = Shown(end->text_getexp.get());
    const game::Role& me = *game::PlayerManager::Instance().LocalPlayer();
    EXPECT_EQ(end->allranklist[static_cast<size_t>(me.Rank() - 1)]->text_name->text(), me.Name());
    Press(*end, "Continue");
    Holdings gained = Holdings::Now().Since(before);
    EXPECT_EQ(gained.gold, gold) << "end screen, rank " << me.Rank();
    EXPECT_EQ(gained.exp, exp) << "end screen, rank " << me.Rank();
    ExpectHomeShowsTheRecord();
  }

  GameSceneSandbox sandbox;
};

TEST_F(RewardsScenario, EveryFigureAScreenShowsIsWhatThePlayerRecordGains) {
  ASSERT_TRUE(Until([] { return IsUp(PanelName::HomePanel); }, 10)) << "the loading screen leads home";
  auto& home = *Up<game::HomePanel>(PanelName::HomePanel);

  // The calendar: the entry marked for today pays its label.
  Holdings before = Holdings::Now();
  Press(home, "Check");
  auto* calendar = Up<game::CheckPanel>(PanelName::CheckPanel);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->day_text->text(), "0") << "days checked in, before the first";
  int promised = -1;
  for (const game::CheckPanel::Item& item : calendar->items)
    if (item.today && item.today->activeSelf()) promised = Shown(item.gold.get());
  ASSERT_GT(promised, 0);
  Press(*calendar, "Get");
  if (IsUp(PanelName::CheckPanel)) Press(*calendar, "Close");
  EXPECT_EQ(Holdings::Now().Since(before).gold, promised) << "check-in";
  ExpectHomeShowsTheRecord();

  // Free gold for a video.
  before = Holdings::Now();
  Press(home, "FreeGold");
  auto* offer = Up<game::FreecoinTips>(PanelName::FreecoinTips);
  ASSERT_NE(offer, nullptr);
  promised = Shown(offer->text_gold.get());
  ASSERT_TRUE(Until([] { return VideoReady(game::FreecoinTips::videoPlacement); }, 10));
  Press(*offer, "Watch");
  ASSERT_TRUE(Until([] { return !IsUp(PanelName::FreecoinTips); }, 3));
  EXPECT_EQ(Holdings::Now().Since(before).gold, promised) << "free gold";
  ExpectHomeShowsTheRecord();

  // The wheel's free spin: the prize pop-up names the prize and its amount; taking it pays both.
  before = Holdings::Now();
  ASSERT_TRUE(Until([&] { return game::InterfaceAutoPilot::FindButton(home, "Wheel") != nullptr; }, 5));
  Press(home, "Wheel");
  auto* wheel = Up<game::BasePanel>(PanelName::TablePanel);
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(Until([&] { return game::InterfaceAutoPilot::FindButton(*wheel, "SpinBtn") != nullptr; }, 5));
  Press(*wheel, "SpinBtn");
  ASSERT_TRUE(Until([] { return IsUp(PanelName::GivePanel); }, 10));
  auto* prize = Up<game::GivePanel>(PanelName::GivePanel);
  const std::string name = prize->text_name->text();
  promised = Shown(prize->text.get());
  Press(*prize, "Claim");
  Holdings gained = Holdings::Now().Since(before);
  const int got = name == "Gold" ? gained.gold : name == "Speed boost" ? gained.speed : gained.magnet;
  EXPECT_TRUE(name == "Gold" || name == "Speed boost" || name == "Magnet boost") << name;
  EXPECT_EQ(got, promised) << name;
  EXPECT_EQ(gained.gold + gained.speed + gained.magnet, promised) << "nothing else";
  ASSERT_TRUE(Until([&] { return game::InterfaceAutoPilot::FindButton(*wheel, "Close") != nullptr; }, 3));
  Press(*wheel, "Close");
  ExpectHomeShowsTheRecord();

  // A match played to its end; the newcomer's gift comes with its people.
  before = Holdings::Now();
  Press(home, "Play");
  Frames(2);
  const auto& player = game::PlayerManager::Instance().LocalPlayer();
  const int members = player->MemberCount();
  EXPECT_GE(members, 10) << "the gift's extra people";
  EndScreen(before);

  // A match where the worn skin is not the default and the player's crowd is taken: the death screen
  // gives the experience it shows, and the revive starts a match in the same skin.
  // A skin unlocked on the way may already be worn: step on until the worn one is not the default.
  for (size_t i = 0; i < home.allskin.size(); ++i) {
    Press(home, "Right");
    if (PlayerData::Instance().GetSkinIdx() != game::GameConfig::Instance()->playerResID) break;
  }
  const int worn = PlayerData::Instance().GetSkinIdx();
  ASSERT_NE(worn, game::GameConfig::Instance()->playerResID);
  Press(home, "Play");
  ASSERT_TRUE(Until([] { return game::GameScene::Current()->State() == game::SceneState::Fight; }, 2));
  ASSERT_EQ(player->resID, worn);
  Frames(60);
  before = Holdings::Now();
  const auto& robot = game::PlayerManager::Instance().Roles().at(1);
  game::MsgCenter::Instance().SendMsg(game::MsgType::RoleDie, {player->control.get(), robot->control.get()});
  ASSERT_TRUE(Until([] { return IsUp(PanelName::KillPanel); }, 1));
  auto* death = Up<game::KillPanel>(PanelName::KillPanel);
  const int deathExp = Shown(death->text_reward.get());
  ASSERT_TRUE(Until([&] { return game::InterfaceAutoPilot::FindButton(*death, "Revive") != nullptr; }, 5));
  Press(*death, "Revive");
  ASSERT_TRUE(Until([] { return game::GameScene::Current()->State() == game::SceneState::Fight; }, 2));
  gained = Holdings::Now().Since(before);
  EXPECT_EQ(gained.exp, deathExp) << "death screen";
  EXPECT_EQ(gained.gold, 0) << "death screen";
  EXPECT_EQ(player->resID, worn) << "the revived crowd wears the worn skin";
  EXPECT_GE(player->MemberCount(), game::KillPanel::kReviveMembers) << "with the video's members";
  EndScreen(Holdings::Now());
}

}  // namespace
