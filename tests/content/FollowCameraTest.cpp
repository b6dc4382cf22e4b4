#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/GameScenes.h"
#include "content/arena/ArenaLayout.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/ScratchDirectory.h"
#include "engine/render/Camera.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/match/GameScene.h"
#include "game/movement/CameraControl.h"
#include "game/roster/GameConfig.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr float kRunSpeed = 9;        // units/s, the player's leader's top speed in the game scene's data
constexpr float kRunStart = 100;      // units/s², its acceleration
constexpr float kNearCentre = 0.03f;  // of the view's width or height off the middle
constexpr float kOverRoofs = 1.6f;    // the camera's height over the leader against the tallest roof

// The game scene as the app builds it, run until the match has started.
class FollowCamera : public ::testing::Test {
 protected:
  // Of this test's own: the fixture's tests run side by side under ctest -j, as do other checkouts'.
  ScratchDirectory scratch;
  const std::filesystem::path& data = scratch.path();
  std::shared_ptr<engine::WallClock> previous;

  void SetUp() override {
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, data);
    game::BaseArchive<>::UseFolders(data, THRONG_SOURCE_ASSETS);
    game::ConfigControl::ResetForTests();
    previous = engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::LocalDateTime{2026, 6, 1, 12}));
    engine::Random::InitState(5);
    engine::Application::ResetQuit();
    content::SceneOptions options;
    options.deterministic = true;
    content::RegisterScenes(options);
    ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
    for (int frame = 0; frame < 30 * 10 && !rig(); ++frame) engine::Runtime::Step(kFrame);
    for (int frame = 0; frame < 30 * 10 && !(rig() && rig()->Target()); ++frame) engine::Runtime::Step(kFrame);
    ASSERT_TRUE(rig() && rig()->Target() && rig()->Main());
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Clock::Set(previous);
  }
  static game::CameraControl* rig() { return game::CameraControl::Instance(); }
};

TEST_F(FollowCamera, SitsWellAboveTheTallestRoofAtItsClosest) {
  auto* layout = engine::FindObjectOfType<content::ArenaLayout>();
  ASSERT_NE(layout, nullptr);
  float tallest = 0;
  for (const content::ArenaBuilding& b : layout->data.buildings) tallest = std::max(tallest, b.size.y);
  // The match zooms out as the crowd grows; it starts at the mapping's lowest value.
  ASSERT_NE(game::GameConfig::Instance(), nullptr);
  const float closest = game::GameConfig::Instance()->cameraParamter.MinY(), pi = 3.14159265f;
  float height = -closest * std::sin(rig()->pitch * pi / 180);
  EXPECT_GE(height, kOverRoofs * tallest) << "at zoom " << closest << " and pitch " << rig()->pitch;
}

TEST_F(FollowCamera, KeepsALeaderBreakingIntoARunNearTheMiddle) {
  struct Case {
    const char* name;
    engine::Vector3 heading;
  };
  const Case cases[] = {
      {"away from the camera", {0, 0, 1}}, {"towards it", {0, 0, -1}}, {"across the view", {1, 0, 0}}};
  const engine::Vector3 start = rig()->Target()->transform().position();
  // Only the rig's own motion is measured: no contact may kill the player and rebuild its leader meanwhile.
  ASSERT_NE(game::InfectiousSystem::Instance(), nullptr);
  game::InfectiousSystem::Instance()->set_enabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A runner that nothing else moves, so only the rig's own motion shows.
    engine::SceneObject* runner = engine::SceneObject::Create("runner");
    runner->transform().set_position(start);
    rig()->SetTarget(runner);
    rig()->SkipAnimation();
    engine::Camera* camera = rig()->Main();
    float speed = 0, worst = 0;
    for (int frame = 0; frame < 60; ++frame) {
      speed = std::min(kRunSpeed, speed + kRunStart * kFrame);
      runner->transform().set_position(runner->transform().position() + c.heading * (speed * kFrame));
      engine::Runtime::Step(kFrame);
      engine::Vector3 v = camera->WorldToViewportPoint(runner->transform().position());
      worst = std::max({worst, std::abs(v.x - 0.5f), std::abs(v.y - 0.5f)});
    }
    EXPECT_LE(worst, kNearCentre);
    engine::DestroyImmediate(runner);
  }
}

}  // namespace
