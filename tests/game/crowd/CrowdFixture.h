#pragma once
// A small world for crowd tests: the tuning record with two body templates, the role builder,
// the conversion system finishing every batch in its frame, and test competitors.

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/app/MsgCenter.h"
#include "game/crowd/InfectiousComponent.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/crowd/MemberProxy.h"
#include "game/crowd/RoleBuilder.h"
#include "game/crowd/RoleControl.h"
#include "game/pathing/NavAgent.h"
#include "game/roster/GameConfig.h"

namespace crowd_test {

// A competitor with no steering of its own; `local` makes it the player's control.
class TestControl : public game::RoleControl {
  THRONG_COMPONENT(TestControl)
 public:
  bool local = false;
  bool IsLocalPlayerControl() const override { return local; }
};

inline void BuildBody(engine::SceneObject& root) {
  root.AddComponent<engine::Rigidbody>();
  auto* capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule->set_radius(0.4f);
  capsule->set_height(1.8f);
  root.AddComponent<game::NavAgent>();
  root.AddComponent<game::InfectiousComponent>();
  root.AddComponent<game::MemberProxy>();
  engine::SceneObject::Create("Bip001", &root.transform());
  engine::SceneObject::Create("hud", &root.transform());
}

class CrowdWorld : public ::testing::Test {
 protected:
  static constexpr int kSkinA = 1, kSkinB = 2, kNeutral = 100;
  game::GameConfig* config = nullptr;
  game::InfectiousSystem* contacts = nullptr;

  void SetUp() override {
    for (const char* path : {"Charactor/A", "Charactor/B", "Charactor/N"})
      engine::Resources::RegisterTemplate(path, BuildBody);
    config = engine::SceneObject::Create("config")->AddComponent<game::GameConfig>();
    config->resCfg = {{kSkinA, "Charactor/A", engine::Color::red()},
                      {kSkinB, "Charactor/B", engine::Color::blue()},
                      {kNeutral, "Charactor/N", engine::Color::white()}};
    config->freeResID = kNeutral;
    config->Init();
    engine::SceneObject::Create("builder")->AddComponent<game::RoleBuilder>()->time = 1;
    contacts = engine::SceneObject::Create("contacts")->AddComponent<game::InfectiousSystem>();
    contacts->infectiousRange = 1;
    contacts->nonNnfectiousTime = 0.05f;
    contacts->synchronization = true;
  }

  // A competitor on `layer` at `pos` with `members` members, started.
  TestControl* Competitor(int layer, int resId, engine::Vector3 pos, int members) {
    engine::SceneObject* body = engine::SceneObject::Create("leader" + std::to_string(layer));
    BuildBody(*body);
    body->set_layer(layer);
    body->transform().set_position(pos);
    auto* control = body->AddComponent<TestControl>();
    control->resID = resId;
    control->AddMenber(members, "idle");
    return control;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0f / 30);
  }

  // Puts every member body of `control` at `pos` (bodies must have arrived).
  static void MoveMembers(game::Leader& leader, engine::Vector3 pos) {
    leader.Foreach([&](const game::MemberPtr& m) {
      if (game::MemberProxy* body = m->Proxy()) body->transform().set_position(pos);
    });
  }
};

}  // namespace crowd_test
