#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/crowd/RoleControl.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/ui/GamePanel.h"
#include "game/ui/UIPanelManager.h"

namespace {

constexpr float kMostHidden = 0.10f;  // of the leader's pixels the interface may draw over
constexpr int kSeenPixels = 60;       // a leader drawn smaller than this says nothing

// A bot-played match in a window, measured as the player sees it: which of the pixels that show
// the player's leader the interface draws over.
class LeaderInView : public WindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
    content::SceneOptions options = BotPlayed();
    options.pressButtons = true;
    StartGameScene(options, 6);
    for (int i = 0; i < 30 * 20 && !Hud(); ++i) Frame();
    ASSERT_NE(Hud(), nullptr) << "the match never started";
  }
  static game::GamePanel* Hud() {
    return static_cast<game::GamePanel*>(game::UIPanelManager::Instance()->GetPanel(game::PanelName::GamePanel));
  }
  static game::RoleControl& Leader() { return *game::PlayerManager::Instance().LocalPlayer()->control; }

  std::vector<uint8_t> Picture() const {
    return window->ReadPixels(0, 0, window->drawableWidth(), window->drawableHeight());
  }
  static bool Differs(const uint8_t* a, const uint8_t* b) {
    constexpr int kTolerance = 24;  // per channel; blending and dithering stay below it
    return std::abs(a[0] - b[0]) > kTolerance || std::abs(a[1] - b[1]) > kTolerance ||
           std::abs(a[2] - b[2]) > kTolerance;
  }

  // The frame as drawn, again without the interface, and again without the leader: the leader's
  // pixels are those it changes, hidden those of them the interface changes.
  float HiddenShare(const std::string& when) {
    auto* canvas = engine::SceneObject::Find("UIRoot")->GetComponent<engine::Canvas>();
    pipeline->Render();
    std::vector<uint8_t> shown = Picture();
    canvas->set_enabled(false);
    pipeline->Render();
    std::vector<uint8_t> world = Picture();
    std::vector<engine::Renderer*> body;
    for (auto* r : Leader().gameObject().GetComponentsInChildren<engine::Renderer>()) {
      if (r->enabled()) body.push_back(r);
    }
    for (auto* r : body) r->set_enabled(false);
    pipeline->Render();
    std::vector<uint8_t> bare = Picture();
    for (auto* r : body) r->set_enabled(true);
    canvas->set_enabled(true);
    pipeline->Render();
    Save("leader-" + when + ".png");

    int leader = 0, hidden = 0;
    for (size_t i = 0; i + 3 < world.size(); i += 4) {
      if (!Differs(&world[i], &bare[i])) continue;
      ++leader;
      hidden += Differs(&shown[i], &world[i]) ? 1 : 0;
    }
    EXPECT_GT(leader, kSeenPixels) << when << ": the leader is not on the screen";
    float share = leader ? static_cast<float>(hidden) / static_cast<float>(leader) : 1;
    RecordProperty("hidden_" + when, std::to_string(share));
    std::printf("own leader hidden by the interface, %s: %.1f %% of %d pixels\n", when.c_str(), share * 100, leader);
    return share;
  }
};

TEST_F(LeaderInView, TheInterfaceLeavesTheLeaderInSightFromTheStartToTheCountdown) {
  Run(1.0f);
  EXPECT_LE(HiddenShare("start"), kMostHidden) << "a crowd of one, the closest zoom";

  // A big crowd: the camera backs off and the leader is drawn small.
  game::RoleControl& leader = Leader();
  engine::Vector3 at = leader.transform().position();
  for (int i = 0; i < 80; ++i) leader.AddMemberAtPos(at, engine::Quaternion::identity());
  Run(3.0f);
  EXPECT_LE(HiddenShare("crowd"), kMostHidden) << "a crowd of " << leader.Count() + 1;

  // The final countdown is up.
  game::GameScene* match = game::GameScene::Current();
  match->beginTime = match->time - 9.5f;
  Run(0.5f);
  ASSERT_TRUE(Hud()->time.obj_countDown->activeInHierarchy());
  EXPECT_LE(HiddenShare("countdown"), kMostHidden);
}

TEST_F(LeaderInView, ARivalsBadgeStandsAsideFromTheLeader) {
  Run(1.0f);
  // A rival's leader standing just in front of the player's, as one caught inside its crowd.
  const auto& roster = game::PlayerManager::Instance();
  std::shared_ptr<game::Role> rival;
  for (const auto& role : roster.Roles()) {
    if (!role->isSelf && role->state == game::RoleState::Fight) rival = role;
  }
  ASSERT_NE(rival, nullptr);
  engine::Vector3 at = Leader().transform().position();
  for (int i = 0; i < 3; ++i) {
    rival->control->transform().set_position(at + engine::Vector3{0.2f, 0, -1.2f});
    Frame();
  }
  EXPECT_LE(HiddenShare("rival"), kMostHidden);
}

}  // namespace
