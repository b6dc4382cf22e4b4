/*
 * Checks how toasts appear, fade and vanish in the alert panel, and that the panel sorts above the
 * others. Toasts are raised by opening the alert panel with a text, except in the last test, where
 * a failed opening of the player record raises one by itself. Time passes only through Step, which
 * runs whole frames, so the moments checked are fixed by the test and not by the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAlertItem.h"
#include "game/ui/UIAlertPanel.h"

namespace {

using game::PanelName;

class Toasts : public InterfaceFixture {
 protected:
  // Runs frames of 1/30 s until the time is covered: 0.2 s is 6 frames. The small allowance keeps
  // rounding in the running sum from adding a seventh.
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 30) engine::Runtime::Step(1.0f / 30);
  }
  // The opacity of each toast on screen, oldest first.
  std::vector<float> Shown(game::UIPanelManager& panels) {
    std::vector<float> alphas;
    auto* alert = static_cast<game::UIAlertPanel*>(panels.GetPanel(PanelName::Alert));
    if (!alert) return alphas;
    for (auto* item : alert->gameObject().GetComponentsInChildren<game::UIAlertItem>()) {
      alphas.push_back(item->text_item->color().a);
    }
    return alphas;
  }
  // Running tweens are held outside the fixture, so fades left unfinished are dropped before the
  // next test.
  void TearDown() override { engine::TweenManager::Clear(); }
};

TEST_F(Toasts, EachToastFadesOnItsOwnClockAndIsGoneAfterTwoSeconds) {
  game::UIPanelManager& panels = BuildPanels();
  panels.OpenPanel(PanelName::Alert, {});
  EXPECT_TRUE(Shown(panels).empty());  // an empty list shows nothing

  panels.OpenPanel(PanelName::Alert, {std::string("Purchase success")});
  Step(0.2f);
  panels.OpenPanel(PanelName::Alert, {std::string("Shortage of gold coins")});
  Step(0.2f);
  panels.OpenPanel(PanelName::Alert, {42});
  auto* alert = panels.GetPanel(PanelName::Alert);
  auto texts = alert->gameObject().GetComponentsInChildren<game::UIAlertItem>();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2]->text_item->text(), "42");

  Step(1.2f);  // 1.6, 1.4 and 1.2 s after each: the first is fading, the others still whole
  std::vector<float> alphas = Shown(panels);
  ASSERT_EQ(alphas.size(), 3u);
  EXPECT_LT(alphas[0], 1.0f);
  EXPECT_FLOAT_EQ(alphas[1], 1.0f);
  EXPECT_FLOAT_EQ(alphas[2], 1.0f);

  // The others are now 1.9 and 1.7 s old and remain. The next half second takes them to 2.4 and
  // 2.2 s, past their end as well.
  Step(0.5f);  // 2.1 s after the first
  EXPECT_EQ(Shown(panels).size(), 2u);
  Step(0.5f);
  EXPECT_TRUE(Shown(panels).empty());
  EXPECT_TRUE(panels.PanelIsOpen(PanelName::Alert));  // the toast panel stays open
}

TEST_F(Toasts, TheToastPanelSortsAboveTheOtherPanels) {
  game::UIPanelManager& panels = BuildPanels();
  panels.OpenPanel(PanelName::Alert, {std::string("Hi")});
  engine::Runtime::Step(1.0f / 30);
  auto* canvas = panels.GetPanel(PanelName::Alert)->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_GT(canvas->sortingOrder, 0);
}

// The log is not where a player looks: progress that stops being saved is told on screen, once.
TEST_F(Toasts, ProgressThatIsNotBeingSavedIsToldOnScreenOnce) {
  game::UIPanelManager& panels = BuildPanels();
  Step(0.2f);
  EXPECT_TRUE(Shown(panels).empty()) << "a record being saved is not mentioned";
  ScratchDirectory dir;
  // A plain file stands where the record's folder should be, which makes the opening below fail.
  ScratchDirectory::Write(dir / "not-a-folder", "");
  {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Prefs::Open(dir / "not-a-folder"));
  }
  // Nothing here opens the alert panel: the failure is noticed while frames run, and the toast
  // comes from that.
  Step(0.2f);
  auto* alert = panels.GetPanel(PanelName::Alert);
  ASSERT_NE(alert, nullptr);
  auto texts = alert->gameObject().GetComponentsInChildren<game::UIAlertItem>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text_item->text(), game::UIPanelManager::savingFailureText);
  // Longer than a toast lasts, while the record still cannot be saved, so a repeated warning would
  // be on screen now.
  Step(3);
  EXPECT_TRUE(Shown(panels).empty()) << "told once, not every frame";
  engine::Prefs::Close();
}

}  // namespace
