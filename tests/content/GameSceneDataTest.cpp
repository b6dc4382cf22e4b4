#include "content/match/GameSceneData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/ScratchDirectory.h"
#include "game/app/MainMono.h"

using game::PanelName;

namespace {

TEST(GameSceneData, TheStartPanelComesFromTheSceneData) {
  struct Case {
    const char* text;
    PanelName opened;
    bool read;
  } cases[] = {
      {R"({"mainMono": {"openPanel": "HomePanel"}})", PanelName::HomePanel, true},
      {R"({"mainMono": {"openPanel": "LoadingPanel"}})", PanelName::LoadingPanel, true},
      {R"({"mainMono": {"openPanel": "None"}})", PanelName::None, true},
      {R"({"mainMono": {}})", PanelName::GamePanel, true},
      {R"({"mainMono": {"openPanel": "Nowhere"}})", PanelName::GamePanel, false},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchDirectory::Write(dir / "Game.json", c.text);
    auto* main = engine::SceneObject::Create("MainMono")->AddComponent<game::MainMono>();
    main->openPanel = PanelName::GamePanel;  // what an unreadable entry leaves
    engine::LogCapture log;
    EXPECT_EQ(content::LoadGameSceneData(dir / "Game.json", {.mainMono = main}), c.read);
    EXPECT_EQ(main->openPanel, c.opened);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), c.read ? 0u : 1u);
  }
}

TEST(GameSceneData, TheShippedSceneStartsOnTheHomePanel) {
  auto* main = engine::SceneObject::Create("MainMono")->AddComponent<game::MainMono>();
  ASSERT_TRUE(
      content::LoadGameSceneData(std::filesystem::path(THRONG_SOURCE_ASSETS) / "scenes/Game.json", {.mainMono = main}));
  EXPECT_EQ(main->openPanel, PanelName::HomePanel);
}

}  // namespace
