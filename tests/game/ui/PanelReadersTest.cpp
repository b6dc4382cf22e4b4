/*
 * Builds a hidden panel from JSON text for each of three components and checks that the numbers in
 * the text arrive in the component's fields. The reader registrations come first, because the JSON
 * names a component only by its type string. Each case then runs on its own root object, and its
 * check function looks the component up there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiTemplates.h"
#include "game/ui/GamePanelReaders.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/PopNotice.h"
#include "game/ui/RewardPanelReaders.h"
#include "game/ui/SkinItem.h"
#include "game/ui/SkinShopPanel.h"
#include "game/ui/SkinShopReaders.h"

namespace {

// Tuning written in a template reaches its component, also where it differs from the code's default.
TEST(PanelReaders, AuthoredTuningReachesItsComponent) {
  game::RegisterRewardPanelReaders();
  game::RegisterSkinShopReaders();
  game::RegisterGamePanelReaders();
  struct Case {
    const char* component;
    std::function<void(engine::SceneObject&)> check;
  } cases[] = {
      {R"({"type": "LoadingPanel", "loadingTime": 2.5})",
       [](engine::SceneObject& o) { EXPECT_EQ(o.GetComponent<game::LoadingPanel>()->loadingTime, 2.5f); }},
      {R"({"type": "SkinShopPanel", "cameraZoom": 7, "cameraYaw": 33, "cameraPitch": -8, "cameraAcceleration": 61,
           "cameraSpeed": 82, "cameraAngleSpeed": 93})",
       [](engine::SceneObject& o) {
         // The six camera values are all different, so a reader that fills a field from the wrong
         // key fails here.
         const game::CameraParamter& framing = o.GetComponent<game::SkinShopPanel>()->cameraParamter;
         EXPECT_EQ(framing.zoom, 7);
         EXPECT_EQ(framing.yaw, 33);
         EXPECT_EQ(framing.pitch, -8);
         EXPECT_EQ(framing.acceleration, 61);
         EXPECT_EQ(framing.speed, 82);
         EXPECT_EQ(framing.angleSpeed, 93);
       }},
      {R"({"type": "PopNotice", "seconds": 2.5, "popScale": 1.2})",
       [](engine::SceneObject& o) {
         EXPECT_EQ(o.GetComponent<game::PopNotice>()->seconds, 2.5f);
         EXPECT_EQ(o.GetComponent<game::PopNotice>()->popScale, 1.2f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    engine::SceneObject* root = engine::SceneObject::Create("Panel");
    root->SetActive(false);  // read, not run
    // The case text becomes the single entry of the components array. The assertion ends the test
    // if the build fails, because the check dereferences the component without a null test.
    ASSERT_TRUE(engine::UiTemplates::Build(std::string(R"({"name": "Panel", "components": [)") + c.component + "]}",
                                           "Panel.json", *root));
    c.check(*root);
  }
}

}  // namespace
