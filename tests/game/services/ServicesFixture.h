#pragma once
// A fresh player record and a recording host, with the services object the game scene builds
// ("PlarionManage": the ad manager, the ad facade and analytics) started by one frame.

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/AppEvents.h"
#include "engine/host/HostAnswers.h"
#include "game/data/PlayerDataFixture.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/services/Misc.h"
#include "game/services/PlarionManage.h"
#include "game/services/RecordingHost.h"

class ServicesFixture : public PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    ResetServices();
  }
  void TearDown() override {
    ResetServices();
    PlayerDataFixture::TearDown();
  }
  static void ResetServices() {
    engine::HostAnswers::Clear();
    engine::AppEvents::ResetForTests();
    game::Analytics::ResetForTests();
    game::SDK::Misc::ResetForTests();
    game::AD::ResetForTests();
  }

  // Builds the services object and runs its first frame.
  game::PlarionManage& StartServices() {
    engine::SceneObject* sdk = engine::SceneObject::Create("PlarionManage");
    manager = sdk->AddComponent<game::PlarionManage>();
    sdk->AddComponent<game::AD>();
    sdk->AddComponent<game::Analytics>();
    Frame();
    return *manager;
  }
  static void Frame() { engine::Runtime::Step(1.0f / 30); }
  // An answer from the host, delivered at the start of the next frame.
  static void Answer(const std::string& method, const std::string& text) {
    engine::HostAnswers::Post("PlarionManage", method, text);
    Frame();
  }

  UseRecordingHost recording;
  RecordingHost& host = *recording.host;
  game::PlarionManage* manager = nullptr;
};
