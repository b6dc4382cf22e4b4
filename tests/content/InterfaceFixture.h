#pragma once
// The game scene's interface as start-up makes it: pictures, the game's component readers, the
// shipped templates, the interface root with its panel container.

#include <gtest/gtest.h>

#include <filesystem>

#include "content/ui/InterfaceRoot.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/PanelRoot.h"
#include "engine/core/AppPaths.h"
#include "engine/core/SceneObject.h"
#include "game/ui/UIPanelManager.h"

class InterfaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, std::filesystem::temp_directory_path());
    content::UpdateInterfaceSprites();
    content::RegisterGameInterfaceComponents();
    content::RegisterInterfaceTemplates();
  }
  game::UIPanelManager& BuildPanels() {
    engine::SceneObject& root = content::BuildInterfaceRoot();
    return *content::BuildPanelContainer(root).GetComponent<game::UIPanelManager>();
  }
};
