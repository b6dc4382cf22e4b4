#include <gtest/gtest.h>

#include <algorithm>

#include "content/GameScenes.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/boosts/MagneticBuff.h"
#include "game/data/PlayerData.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"
#include "game/ui/HomePanel.h"
#include "game/ui/InterfaceAutoPilot.h"
#include "game/ui/UIPanelManager.h"
#include "support/GameSceneSandbox.h"

namespace {

// The game scene as the app builds it: the home screen is what the player meets, and what they
// choose there reaches the match.
TEST(HomeInGame, TheLoadingScreenLeadsHomeAndItsSkinAndBoostReachTheLeader) {
  GameSceneSandbox sandbox;
  sandbox.Enter(5, GameSceneSandbox::Record::InDataFolder);
  game::PlayerData& player = game::PlayerData::Instance();
  player.BuySkin(3);
  player.AddMagneticTimes(1);
  content::SceneOptions options;
  options.deterministic = true;
  content::UpdateInterfaceSprites();
  content::RegisterScenes(options);
  ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
  // The scene data starts on the loading screen, which gives way to the home screen.
  auto openHome = [] {
    return static_cast<game::HomePanel*>(game::UIPanelManager::Instance()->GetPanel(game::PanelName::HomePanel));
  };
  for (int frame = 0; frame < 30 * 10 && !openHome(); ++frame) engine::Runtime::Step(1.0f / 30);
  auto* home = openHome();
  ASSERT_NE(home, nullptr) << "opened after the loading screen";
  engine::Runtime::Step(1.0f / 30);  // its buttons are wired before their first frame
  // The bought skin is owned; stepping right from the first owned one picks the second.
  ASSERT_GE(home->allskin.size(), 2u);
  ASSERT_NE(std::find(home->allskin.begin(), home->allskin.end(), 3), home->allskin.end());
  player.SetSkinIdx(home->allskin[0]);

  home->transform().Find("Hide/Right")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  engine::Runtime::Step(1.0f / 30);
  EXPECT_EQ(player.GetSkinIdx(), home->allskin[1]);
  EXPECT_EQ(game::PlayerManager::Instance().LocalPlayer()->resID, home->allskin[1])
      << "the leader wears the chosen skin";

  home->itemSytem.magneticBtn->onClick.Invoke();
  game::InterfaceAutoPilot::FindButton(*home, "Play")->onClick.Invoke();
  for (int frame = 0; frame < 10; ++frame) engine::Runtime::Step(1.0f / 30);
  auto* magnet = engine::FindObjectOfType<game::MagneticBuff>();
  ASSERT_NE(magnet, nullptr);
  EXPECT_TRUE(magnet->enabled()) << "the boost chosen at home runs once the fight is on";
  ASSERT_TRUE(magnet->effect);
  EXPECT_TRUE(magnet->effect->activeInHierarchy()) << "and shows round the leader";
  EXPECT_EQ(player.GetMagneticTimes(), 0);

  sandbox.Leave();
}

}  // namespace
