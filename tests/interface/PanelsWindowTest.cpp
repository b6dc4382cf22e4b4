#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/ui/InterfaceRoot.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/PanelRoot.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTemplates.h"
#include "game/ui/UIAlertItem.h"
#include "game/ui/UIPanelManager.h"

namespace {

const std::filesystem::path kAssets = THRONG_SOURCE_ASSETS;

// A panel with nothing of its own: the sample screen's layout under a panel identifier.
class SamplePanel : public game::BasePanel {
  THRONG_COMPONENT(SamplePanel)
};

// The game's interface root in a window, with panels opened through the panel manager.
class PanelsInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowSettings settings;
    settings.vsync = false;
    std::string error;
    window = engine::Window::Open(settings, error);
    ASSERT_NE(window, nullptr) << error;
    pipeline = std::make_unique<engine::RenderPipeline>();
    engine::AppPaths::Set(kAssets, std::filesystem::path(::testing::TempDir()));
    content::UpdateInterfaceSprites();
    content::RegisterGameInterfaceComponents();
    content::RegisterInterfaceTemplates();
    engine::Resources::RegisterTemplateLoader("Prefab/Tips", [](engine::SceneObject& root) {
      if (!engine::UiTemplates::BuildFile(kAssets / "ui/Prefab/SampleScreen.json", root)) return false;
      root.AddComponent<SamplePanel>()->panel_name = game::PanelName::Tips;
      return true;
    });
    panels = content::BuildPanelContainer(content::BuildInterfaceRoot()).GetComponent<game::UIPanelManager>();
    Frame();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    pipeline.reset();
    window.reset();
  }
  void Frame() {
    window->PumpEvents();
    engine::Runtime::Step(1.0f / 30);
    pipeline->Render();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) Frame();
  }
  // The share of the rectangle's pixels that are darker than `limit` in every channel.
  float DarkShare(engine::Rect r, int limit = 90) {
    auto pixels = window->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                     static_cast<int>(r.height));
    int dark = 0, total = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4, ++total) {
      dark += pixels[i] < limit && pixels[i + 1] < limit && pixels[i + 2] < limit ? 1 : 0;
    }
    return total ? static_cast<float>(dark) / static_cast<float>(total) : 0;
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
  game::UIPanelManager* panels = nullptr;
};

TEST_F(PanelsInAWindow, AToastShowsOverAnOpenPanelAndGoesAway) {
  panels->OpenPanel(game::PanelName::Tips, {});
  panels->OpenPanel(game::PanelName::Alert, {std::string("Purchase success")});
  Frame();
  auto* alert = panels->GetPanel(game::PanelName::Alert);
  ASSERT_NE(alert, nullptr);
  auto items = alert->gameObject().GetComponentsInChildren<game::UIAlertItem>();
  ASSERT_EQ(items.size(), 1u);
  engine::Rect toast = engine::RectOf(items[0]->gameObject()).screenRect();
  ASSERT_GT(toast.width, 100);
  // A dark toast over the cream sample panel, with light lettering inside it.
  float dark = DarkShare(toast, 150);
  EXPECT_GT(dark, 0.6f);
  EXPECT_LT(dark, 0.97f) << "the text is drawn on the toast";
  std::string error;
  EXPECT_TRUE(window->SaveScreenshot(::testing::TempDir() + "panels-toast.png", error)) << error;

  Run(2.2f);
  EXPECT_LT(DarkShare(toast, 150), 0.2f) << "the toast has gone and the panel shows again";
  EXPECT_TRUE(panels->PanelIsOpen(game::PanelName::Tips));
}

}  // namespace
