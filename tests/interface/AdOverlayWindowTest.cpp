#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/ui/AdOverlay.h"
#include "content/ui/InterfaceRoot.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"

namespace {

// The sample ad over a clear screen, as a windowed run shows a rewarded video.
TEST(AdOverlayWindow, TheSampleAdCoversTheScreenWithItsLabelAndCountdown) {
  engine::WindowSettings settings;
  settings.vsync = false;
  std::string error;
  auto window = engine::Window::Open(settings, error);
  ASSERT_NE(window, nullptr) << error;
  auto pipeline = std::make_unique<engine::RenderPipeline>();
  engine::AppPaths::Set(THRONG_SOURCE_ASSETS, std::filesystem::path(::testing::TempDir()));
  content::UpdateInterfaceSprites();
  content::RegisterAdOverlay();
  content::BuildInterfaceRoot();
  std::optional<engine::AdOutcome> outcome;
  content::OverlayAdViewer viewer;
  viewer.Show(engine::AdKind::Video, "8_300", [&](engine::AdOutcome o) { outcome = o; });
  for (int f = 0; f < 3; ++f) {
    window->PumpEvents();
    engine::Runtime::Step(1.0f / 30);
    pipeline->Render();
  }
  auto* overlay = engine::FindObjectOfType<content::AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  // The corners are the dark veil; the card in the middle is light.
  auto corner = window->ReadPixels(4, 4, 1, 1);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 90);
  engine::Rect card = engine::RectOf(overlay->title->gameObject()).screenRect();
  auto middle = window->ReadPixels(static_cast<int>(card.x + 4), static_cast<int>(card.yMax() + 6), 1, 1);
  EXPECT_GT(middle[0] + middle[1] + middle[2], 600);
  EXPECT_TRUE(window->SaveScreenshot(::testing::TempDir() + "ad-overlay.png", error)) << error;
  EXPECT_FALSE(outcome.has_value());
  engine::Runtime::Reset();
  EXPECT_EQ(outcome, engine::AdOutcome::ClosedEarly) << "a torn-down ad pays nothing";
}

}  // namespace
