/*
 * Checks the reward and small panel templates for what is stored in them: the references they must
 * have bound and the figures a player is shown. The panels are read straight from the loaded
 * templates; none is opened and no button is pressed. Both tests fetch their panels by resource
 * path through one helper, which reports a missing template or component and still lets the test
 * go on. The wheel's prizes are stored as text, so they are first parsed and then checked against
 * the pictures and the sector count of the same panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/CheckPanel.h"
#include "game/ui/CollectTipPanel.h"
#include "game/ui/FreecoinTips.h"
#include "game/ui/GivePanel.h"
#include "game/ui/LevelUpPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/TablePanel.h"
#include "game/ui/WheelSector.h"

namespace {

using RewardTemplates = InterfaceFixture;

// Reports a missing template or component with EXPECT, which does not stop the test, so something
// must still be returned. That is a default-built panel, one static object per panel type P. It
// spares the callers a null check, and the failure already recorded names the path.
template <class P>
P& Panel(const char* path) {
  engine::SceneObject* templ = engine::Resources::Load(path);
  EXPECT_NE(templ, nullptr) << path;
  P* panel = templ ? templ->GetComponent<P>() : nullptr;
  EXPECT_NE(panel, nullptr) << path;
  static P empty;
  return panel ? *panel : empty;
}

TEST_F(RewardTemplates, TheWheelHasASectorPictureAndPrizeForEachOfItsSectors) {
  auto& wheel = Panel<game::TablePanel>("Prefab/TablePanel");
  EXPECT_TRUE(wheel.closesOnBack);
  for (bool bound :
       {bool(wheel.wheelNode), bool(wheel.wheelBtn), bool(wheel.button_ad), bool(wheel.text_time), bool(wheel.obj_time),
        bool(wheel.obj_close), bool(wheel.obj_bg), bool(wheel.items), bool(wheel.obj_odds), bool(wheel.oddsRows)}) {
    EXPECT_TRUE(bound);
  }
  // An ASSERT, unlike the checks above, because the next line dereferences it.
  ASSERT_TRUE(wheel.items);
  EXPECT_EQ(wheel.items->gameObject().transform().childCount(), wheel.num);
  EXPECT_EQ(wheel.oddsRows->gameObject().transform().childCount(), wheel.num);
  for (const auto* list : {&wheel.config, &wheel.config2}) {
    // Fatal on a mismatch, because the odds below are worked out for wheel.num sectors and then
    // indexed by the position in this list.
    ASSERT_EQ(static_cast<int>(list->size()), wheel.num);
    std::vector<game::WheelSector> sectors;
    for (const std::string& text : *list) {
      game::WheelSector s = game::WheelSector::Parse(text);
      EXPECT_TRUE(s.type == game::WheelSector::gold || s.type == game::WheelSector::speed ||
                  s.type == game::WheelSector::magnet)
          << text;
      EXPECT_GT(game::WheelSector::ParseInt(s.amount, 0), 0) << text;
      EXPECT_GE(s.picture, 0) << text;
      // The picture is an index into wheel.sprites: with 3 sprites, only 0, 1 and 2 pass.
      EXPECT_LT(s.picture, static_cast<int>(wheel.sprites.size())) << text;
      EXPECT_GT(s.weight, 0) << text;
      sectors.push_back(s);
    }
    // The wheel draws every sector alike, and its odds list says so: a designer's weights would
    // show there, but the shipped wheel has none (weighted, it paid half the gold it promised).
    std::vector<float> odds = game::WheelSector::Odds(sectors, wheel.num);
    // Equal odds are percentages that share out 100: a wheel of 8 sectors would have to list 12.5
    // for each.
    for (size_t i = 0; i < sectors.size(); ++i)
      EXPECT_FLOAT_EQ(odds[i], 100.0f / static_cast<float>(wheel.num)) << (*list)[i];
  }
  // Each sector shows its picture and its amount, set from the list when the wheel opens.
  engine::SceneObject& first = wheel.items->gameObject().transform().GetChild(0)->gameObject();
  EXPECT_NE(first.GetComponentInChildren<engine::Image>(true), nullptr);
  EXPECT_NE(first.GetComponentInChildren<engine::Text>(true), nullptr);
}

TEST_F(RewardTemplates, ThePrizeCalendarAndSmallPanelsBindTheirFields) {
  auto& prize = Panel<game::GivePanel>("Prefab/GivePanel");
  EXPECT_TRUE(prize.icon && prize.text);

  auto& calendar = Panel<game::CheckPanel>("Prefab/CheckPanel");
  EXPECT_TRUE(calendar.closesOnBack);
  EXPECT_TRUE(calendar.getButton && calendar.day_text && calendar.slider_day);
  ASSERT_EQ(calendar.items.size(), 7u);
  EXPECT_EQ(calendar.cycleDays, 7);
  int lastGold = 0;
  for (size_t i = 0; i < calendar.items.size(); ++i) {
    const auto& item = calendar.items[i];
    ASSERT_TRUE(item.day && item.gold && item.check && item.today && item.locked) << "day " << i + 1;
    // The index starts at 0 and the printed day at 1, so the first entry must read 1 and the last
    // 7.
    EXPECT_EQ(game::CheckPanel::LabelNumber(item.day.get()), static_cast<int>(i) + 1);
    int gold = game::CheckPanel::LabelNumber(item.gold.get());
    // Strictly greater: two days with equal pay fail, and since lastGold starts at 0 the first day
    // must pay something too.
    EXPECT_GT(gold, lastGold) << "each day pays more than the one before";
    lastGold = gold;
  }

  auto& loading = Panel<game::LoadingPanel>("Prefab/LoadingPanel");
  EXPECT_TRUE(loading.slider);
  EXPECT_EQ(loading.openPanel, game::PanelName::HomePanel);
  EXPECT_LT(loading.loadingTime, 1.0f) << "the bar waits for the scene; its own minimum stays short";
  EXPECT_FALSE(loading.closesOnBack);

  auto& gold = Panel<game::FreecoinTips>("Prefab/FreecoinTips");
  EXPECT_TRUE(gold.okBtn && gold.cancelBtn && gold.text_left && gold.closesOnBack);
  auto& level = Panel<game::LevelUpPanel>("Prefab/LevelUpPanel");
  EXPECT_TRUE(level.text_level && level.text_peoplenum && level.closesOnBack);
  auto& tip = Panel<game::CollectTipPanel>("Prefab/CollectTipPanel");
  EXPECT_TRUE(tip.tip && tip.icon);
  EXPECT_GT(tip.time, 0);
}

}  // namespace
