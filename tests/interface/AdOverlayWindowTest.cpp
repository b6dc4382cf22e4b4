#include <gtest/gtest.h>

#include <optional>

#include "WindowFixture.h"
#include "content/ui/AdOverlay.h"
#include "content/ui/InterfaceRoot.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace {

using AdOverlayWindow = WindowFixture;

// The sample ad over a clear screen, as a windowed run shows a rewarded video.
TEST_F(AdOverlayWindow, TheSampleAdCoversTheScreenWithItsLabelAndCountdown) {
  content::RegisterAdOverlay();
  content::BuildInterfaceRoot();
  std::optional<engine::AdOutcome> outcome;
  content::OverlayAdViewer viewer;
  viewer.Show(engine::AdKind::Video, "8_300", [&](engine::AdOutcome o) { outcome = o; });
  for (int f = 0; f < 3; ++f) Frame();
  auto* overlay = engine::FindObjectOfType<content::AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  // The corners are the dark veil; the card in the middle is light.
  auto corner = window->ReadPixels(4, 4, 1, 1);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 90);
  engine::Rect card = ScreenRect(overlay->title->gameObject());
  auto middle = window->ReadPixels(static_cast<int>(card.x + 4), static_cast<int>(card.yMax() + 6), 1, 1);
  EXPECT_GT(middle[0] + middle[1] + middle[2], 600);
  Save("ad-overlay.png");
  EXPECT_FALSE(outcome.has_value());
  engine::Runtime::Reset();
  EXPECT_EQ(outcome, engine::AdOutcome::ClosedEarly) << "a torn-down ad pays nothing";
}

}  // namespace
