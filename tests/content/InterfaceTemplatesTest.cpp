/*
 * Loads the interface templates from the asset folders and checks that they build without warnings
 * and that their buttons and labels fit at seven screen sizes. The templates are found by walking
 * the folders, so a new JSON file is covered without being listed here. The fixture's SetUp must
 * have registered the component readers and templates before either test loads one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "InterfaceFixture.h"
#include "content/ui/AdOverlay.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "game/ui/BasePanel.h"
#include "support/ShownWhole.h"

namespace {

using InterfaceTemplates = InterfaceFixture;

const std::filesystem::path kInterface = std::filesystem::path(THRONG_SOURCE_ASSETS) / "ui";

// The templates under one folder of the interface, by resource path ("Prefab/HomePanel").
std::vector<std::string> ShippedTemplates(const std::string& folder) {
  std::vector<std::string> paths;
  // A file's path below the folder, without its extension and with forward slashes, becomes its
  // resource path: ui/Prefab/A/B.json gives "Prefab/A/B".
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kInterface / folder)) {
    if (entry.path().extension() == ".json")
      paths.push_back(
          folder + "/" +
          std::filesystem::relative(entry.path(), kInterface / folder).replace_extension().generic_string());
  }
  // Directory iteration has no fixed order; sorting makes each run visit the templates, and report
  // failures, in the same sequence.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Every shipped template builds, and a panel's template carries its own name as identifier.
TEST_F(InterfaceTemplates, EveryShippedTemplateLoads) {
  engine::LogCapture log;
  int count = 0;
  const std::filesystem::path folder = std::filesystem::path(THRONG_SOURCE_ASSETS) / "ui/Prefab";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::string path = "Prefab/" + std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
    engine::SceneObject* templ = engine::Resources::Load(path);
    ASSERT_NE(templ, nullptr) << path;
    ++count;
    // Templates without a panel component only have to load.
    if (auto* panel = templ->GetComponent<game::BasePanel>()) {
      EXPECT_EQ(game::PanelNameText(panel->panel_name), templ->name()) << path;
    }
  }
  // An empty folder would otherwise pass without having checked anything.
  EXPECT_GT(count, 0);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u);
}

// Each template as it opens, on phones, a tablet and landscape monitors up to an ultra-wide one,
// is shown whole. The host's own overlays carry their scaler and open as canvases of their own.
TEST_F(InterfaceTemplates, NoButtonOrLabelCoversAnotherOrLeavesTheScreen) {
  content::RegisterAdOverlay();
  engine::SceneObject& root = content::BuildInterfaceRoot();
  std::vector<std::string> templates = ShippedTemplates("Prefab");
  for (std::string& path : ShippedTemplates("Host")) templates.push_back(std::move(path));
  for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{720, 1560}, std::pair{768, 1024},
                      std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2560, 1080}}) {
    // Set before the copies are made, so that they are laid out for this size.
    engine::Screen::SetSize(w, h);
    for (const std::string& path : templates) {
      engine::SceneObject* templ = engine::Resources::Load(path);
      ASSERT_NE(templ, nullptr) << path;
      const bool ownCanvas = templ->GetComponent<engine::CanvasScaler>() != nullptr;
      engine::SceneObject* copy = engine::Instantiate(*templ, ownCanvas ? nullptr : &root.transform());
      copy->SetActive(true);
      // Brings the layout up to date; the positions measured next depend on it.
      engine::CanvasSystem::Update();
      ExpectShownWhole(*copy, path + " at " + std::to_string(w) + "x" + std::to_string(h) + ": ");
      // Removed at once, so that this copy is not still on screen beside the next template.
      engine::Runtime::DestroyImmediate(copy);
    }
  }
  // The screen size is global and would carry over into later tests.
  engine::Screen::SetSize(540, 960);
}

}  // namespace
