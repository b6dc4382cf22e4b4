#include "content/ui/PanelRoot.h"

#include <gtest/gtest.h>

#include <utility>

#include "InterfaceFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using PanelRoot = InterfaceFixture;

// Panels are laid out in the container, so it must be the whole screen, whatever its shape.
TEST_F(PanelRoot, ThePanelContainerIsTheWholeScreen) {
  engine::SceneObject& panels = content::BuildPanelContainer(content::BuildInterfaceRoot());
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{900, 900}}) {
    engine::Screen::SetSize(w, h);
    engine::CanvasSystem::Update();
    const engine::Rect drawn = engine::RectOf(panels).screenRect();
    EXPECT_NEAR(drawn.x, 0, 0.01f) << w << "x" << h;
    EXPECT_NEAR(drawn.y, 0, 0.01f) << w << "x" << h;
    EXPECT_NEAR(drawn.width, static_cast<float>(w), 0.01f) << w << "x" << h;
    EXPECT_NEAR(drawn.height, static_cast<float>(h), 0.01f) << w << "x" << h;
  }
}

}  // namespace
