#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "content/ui/InterfaceRoot.h"
#include "content/ui/PanelRoot.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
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
class PanelsInAWindow : public WindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
    content::RegisterGameInterfaceComponents();
    content::RegisterInterfaceTemplates();
    engine::Resources::RegisterTemplateLoader("Prefab/Tips", [](engine::SceneObject& root, std::string& problem) {
      if (!engine::UiTemplates::BuildFile(kAssets / "ui/Prefab/SampleScreen.json", root, &problem)) return false;
      root.AddComponent<SamplePanel>()->panel_name = game::PanelName::Tips;
      return true;
    });
    panels = content::BuildPanelContainer(content::BuildInterfaceRoot()).GetComponent<game::UIPanelManager>();
    Frame();
  }
  // The share of the rectangle's pixels that are darker than `limit` in every channel.
  float DarkShare(engine::Rect r, int limit = 90) {
    return Share(r, [&](const uint8_t* p) { return p[0] < limit && p[1] < limit && p[2] < limit; });
  }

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
  Save("panels-toast.png");

  Run(2.2f);
  EXPECT_LT(DarkShare(toast, 150), 0.2f) << "the toast has gone and the panel shows again";
  EXPECT_TRUE(panels->PanelIsOpen(game::PanelName::Tips));
}

}  // namespace
