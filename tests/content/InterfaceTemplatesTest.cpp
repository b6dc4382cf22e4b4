/*
 * Walks the shipped prefab folder, loads each JSON template through the resource system and fails
 * on a missing result, a misnamed panel or a logged warning. The fixture prepares the environment;
 * the log capture has to be in place before the first load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "InterfaceFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/ui/BasePanel.h"

namespace {

using InterfaceTemplates = InterfaceFixture;

// Every shipped template builds, and a panel's template carries its own name as identifier.
TEST_F(InterfaceTemplates, EveryShippedTemplateLoads) {
  engine::LogCapture log;
  int count = 0;
  const std::filesystem::path folder = std::filesystem::path(THRONG_SOURCE_ASSETS) / "ui/Prefab";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    // The resource path drops the extension: ui/Prefab/HomePanel.json would load as
    // Prefab/HomePanel.
    std::string path = "Prefab/" + std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
    engine::SceneObject* templ = engine::Resources::Load(path);
    ASSERT_NE(templ, nullptr) << path;
    ++count;
    if (auto* panel = templ->GetComponent<game::BasePanel>()) {
      EXPECT_EQ(game::PanelNameText(panel->panel_name), templ->name()) << path;
    }
  }
  // Without this an empty folder would pass.
  EXPECT_GT(count, 0);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u);
}

}  // namespace
