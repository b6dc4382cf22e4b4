/*
 * Checks the game HUD's shipped template in two ways. The first test loads the template straight
 * from the resources and looks for null references, so a field that failed to bind shows up there,
 * as does any warning logged during the load. The second opens the HUD through the panel manager
 * and asks both its graphics and the canvas system whether a pointer would be caught. Both rely on
 * the fixture's SetUp having registered the sprites, component readers and templates first.
 */
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GamePanel.h"
#include "game/ui/GuidePostElement.h"

namespace {

using GamePanelTemplate = InterfaceFixture;

// A failed ASSERT returns from this helper only, so a null row is reported and the caller still
// goes on to the remaining rows.
void ExpectRowBound(const game::RankItem* row) {
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->text_ranknum && row->text_playername && row->text_peoplenum && row->bg && row->img_people)
      << row->gameObject().name();
}

TEST_F(GamePanelTemplate, TheShippedHudBindsEveryField) {
  // Capturing starts before the load, so warnings raised while the template is built are counted
  // at the end.
  engine::LogCapture log;
  engine::SceneObject* templ = engine::Resources::Load("Prefab/GamePanel");
  ASSERT_NE(templ, nullptr);
  auto* hud = templ->GetComponent<game::GamePanel>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->panel_name, game::PanelName::GamePanel);
  ASSERT_GE(hud->TopRank.size(), 3u);
  for (const auto& row : hud->TopRank) ExpectRowBound(row.get());
  ExpectRowBound(hud->selfRank.get());
  EXPECT_TRUE(hud->text_killnum && hud->killNode && hud->killValue && hud->guidFinger);
  EXPECT_FALSE(hud->giveIteminfo.empty());
  EXPECT_TRUE(hud->time.text_time && hud->time.obj_countDown && hud->time.text_countDown);
  EXPECT_FALSE(hud->time.obj_countDown->activeSelf());
  EXPECT_FALSE(hud->killNode->activeSelf());

  game::GuidePostElement* badge = hud->guidePost.templ.get();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(hud->guidePost.root);
  EXPECT_FALSE(badge->gameObject().activeSelf()) << "the badge is a hidden model";
  EXPECT_TRUE(badge->forwardParent && badge->forward && badge->num && badge->name && badge->level &&
              badge->backGround && badge->img_forward && badge->obj_level);
  // A sideways arrow must clear the badge, or it would be drawn inside it.
  EXPECT_GT(hud->guidePost.width, engine::RectOf(badge->gameObject()).sizeDelta().x / 2);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u);
}

// The HUD lies over the drag surface: a graphic taking pointers would swallow the player's drags.
TEST_F(GamePanelTemplate, NothingOnTheHudTakesThePointer) {
  game::UIPanelManager& panels = BuildPanels();
  panels.OpenPanel(game::PanelName::GamePanel, {});
  game::BasePanel* hud = panels.GetPanel(game::PanelName::GamePanel);
  ASSERT_NE(hud, nullptr);
  engine::CanvasSystem::Update();
  // Passing true takes in inactive children too, so elements that are shown only later in a match
  // are held to the same rule.
  for (engine::Graphic* g : hud->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
    EXPECT_FALSE(g->raycastTarget) << g->gameObject().name();
  }
  EXPECT_EQ(engine::CanvasSystem::Raycast({270, 480}), nullptr);
}

}  // namespace
