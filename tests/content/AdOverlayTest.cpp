/*
 * Plays ads through the overlay viewer and checks which outcome its callback receives. Show opens
 * an ad and steps one frame before looking up the overlay; the tests then advance time in steps of
 * 1/30 s and close the ad by its button, by a direct call or by the back key. The fixture keeps
 * the reported outcome, which stays empty until an ad has closed.
 */
#include "content/ui/AdOverlay.h"

#include <gtest/gtest.h>

#include <optional>

#include "InterfaceFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace {

using engine::AdKind;
using engine::AdOutcome;

class AdOverlayTest : public InterfaceFixture {
 protected:
  void SetUp() override {
    InterfaceFixture::SetUp();
    content::RegisterAdOverlay();
    content::BuildInterfaceRoot();
  }
  content::AdOverlay* Show(AdKind kind) {
    viewer.Show(kind, "8_300", [this](AdOutcome o) { outcome = o; });
    Step(1);
    return engine::FindObjectOfType<content::AdOverlay>();
  }
  void Step(int frames) {
    for (int f = 0; f < frames; ++f) engine::Runtime::Step(1.0f / 30);
  }
  content::OverlayAdViewer viewer;
  std::optional<AdOutcome> outcome;
};

TEST_F(AdOverlayTest, AVideoPaysOnlyWhenWatchedToItsEnd) {
  content::AdOverlay* early = Show(AdKind::Video);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->countdown->text(), "Reward in 5");
  EXPECT_EQ(early->closeLabel->text(), "Skip (no reward)");
  Step(30);
  early->closeButton->onClick.Invoke();
  EXPECT_EQ(outcome, AdOutcome::ClosedEarly);
  Step(1);
  EXPECT_EQ(engine::FindObjectOfType<content::AdOverlay>(), nullptr) << "the overlay goes with the ad";

  // Without this the first ad's outcome would still be set when the second is checked for having
  // none.
  outcome.reset();
  content::AdOverlay* full = Show(AdKind::Video);
  // Five seconds are 150 frames; two more keep rounding in the summed steps from leaving the
  // countdown just short.
  Step(5 * 30 + 2);
  EXPECT_FALSE(outcome.has_value()) << "the player closes the finished ad";
  EXPECT_EQ(full->countdown->text(), "Reward earned!");
  EXPECT_EQ(full->closeLabel->text(), "Close");
  full->closeButton->onClick.Invoke();
  EXPECT_EQ(outcome, AdOutcome::WatchedToEnd);
}

TEST_F(AdOverlayTest, AnInterstitialClosesOnlyAfterItsTimeAndTheBackKeyActsAsClose) {
  content::AdOverlay* ad = Show(AdKind::Interstitial);
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->closeButton->interactable());
  EXPECT_EQ(ad->countdown->text(), "Close in 3");
  EXPECT_EQ(ad->closeLabel->text(), "Close") << "nothing to skip: an interstitial pays nothing";
  // A direct call bypasses the disabled button, so this shows that Close itself does nothing
  // before the time is up.
  ad->Close();
  EXPECT_FALSE(outcome.has_value());
  Step(3 * 30 + 2);
  EXPECT_TRUE(ad->closeButton->interactable());
  engine::Input::SetKey(engine::KeyCode::Escape, true);
  Step(1);
  engine::Input::SetKey(engine::KeyCode::Escape, false);
  EXPECT_EQ(outcome, AdOutcome::WatchedToEnd);
  EXPECT_FALSE(engine::Application::quitRequested()) << "the ad took the back key";
}

}  // namespace
