/*
 * SetUp puts the world together in order of need: preferences and tables first, then the config,
 * then the components that live in the scene. The match scene is left to MakeScene, so a test can
 * still change the config before the match is prepared. From there a test acts through Send, Kill
 * and Frames and listens through Heard. TearDown resets or puts back the process-wide state,
 * because singletons and static stores outlive a single test.
 */
#pragma once
// A small match world: a fresh player record and skin table, the tuning record with one body
// template per skin, the role builder, the conversion system, the camera rig and the drag input,
// and helpers to prepare and start a match driven by fixed frame steps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/nav/PathService.h"
#include "engine/nav/Seeker.h"
#include "engine/nav/TestMeshes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "engine/render/Camera.h"
#include "game/app/MsgCenter.h"
#include "game/boosts/BuffManager.h"
#include "game/crowd/CrowdFixture.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/movement/CameraControl.h"
#include "game/movement/InputControl.h"
#include "game/pathing/NavMeshHelp.h"
#include "game/roster/GameConfig.h"
#include "game/services/SoundManager.h"

namespace match_test {

// A crowd body that can ask for paths.
inline void BuildWalkingBody(engine::SceneObject& root) {
  root.AddComponent<engine::Seeker>();
  crowd_test::BuildBody(root);
}

// The raw pointers only refer to objects that belong to the engine's world. Fresh replaces that
// world, so a test must not use a pointer it took before the call.
class MatchWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 30;
  static constexpr int kPlayerSkin = 1;

  game::GameConfig* config = nullptr;
  game::CameraControl* rig = nullptr;
  game::InputControl* input = nullptr;
  game::InfectiousSystem* contacts = nullptr;
  // Set by MakeScene and not by SetUp, so it is null until the first call, and after Fresh it has
  // to be set again before use.
  game::GameScene* scene = nullptr;

  void SetUp() override {
    engine::PathService::Instance().Clear();
    // A single square of walkable ground, 400 by 400 around the origin, which holds all the born
    // positions set below.
    engine::NavMesh::SetActive(
        navtest::FromPolygons({{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}}, {{0, 1, 2, 3}}, {4}));
    engine::Prefs::Open(dir.path());
    game::BaseArchive<>::UseFolders(dir.path(), dir / "no-assets");
    WriteSkinTable(9);
    // Set returns the clock it replaces; TearDown needs that one to put it back.
    previousClock = engine::Clock::Set(clock);
    engine::Random::InitState(7);
    game::PlayerManager::Instance().ResetForTests();
    game::BuffManager::ResetForTests();
    game::SoundManager::ResetForTests();
    game::PlayerData& data = game::PlayerData::Instance();
    // These are plain fields of a singleton, so opening an empty preference store does not clear
    // what an earlier test left in them.
    data.adAddMember = 0;
    data.speedBuffUseFlag = data.magneticBuffUseFlag = false;

    config = engine::SceneObject::Create("config")->AddComponent<game::GameConfig>();
    // Twelve bodies for nine skins: ids 10 to 12 have a template but no row in the skin table,
    // which leaves bodies that no competitor's skin uses.
    for (int id = 1; id <= 12; ++id) {
      std::string path = "Charactor/S" + std::to_string(id);
      engine::Resources::RegisterTemplate(path, BuildWalkingBody);
      config->resCfg.push_back({id, path, engine::Color(0.1f * id, 0, 0, 1)});
    }
    config->playerResID = kPlayerSkin;
    config->robotNum = 3;
    config->robotMoveRang = engine::SceneObject::Create("robot area")->AddComponent<engine::BoxCollider>();
    // Slots 0, 1 and 2 start at x = 40, 80 and 120. The two lists run in step, with one entry per
    // robot.
    for (int i = 0; i < config->robotNum; ++i) {
      config->robotBornPos.push_back({40.0f * (i + 1), 0, 0});
      config->robotBornAngle.push_back({0, 90, 0});
    }
    // Crowd sizes from 0 to 100 are mapped along a straight line to zooms from 10 to 30.
    config->cameraParamter = {0, 100, 10, 30, engine::AnimationCurve::Linear(0, 0, 1, 1)};
    config->Init();

    engine::SceneObject::Create("builder")->AddComponent<game::RoleBuilder>()->time = 1;
    contacts = engine::SceneObject::Create("contacts")->AddComponent<game::InfectiousSystem>();
    contacts->synchronization = true;
    engine::SceneObject* rigObject = engine::SceneObject::Create("rig");
    rigObject->AddComponent<engine::Camera>()->isMainCamera = true;
    rig = rigObject->AddComponent<game::CameraControl>();
    input = engine::SceneObject::Create("touch")->AddComponent<game::InputControl>();
    engine::SceneObject::Create("arena mesh")->AddComponent<game::NavMeshHelp>();
  }

  void TearDown() override {
    game::PlayerManager::Instance().ResetForTests();
    // Closed here because the scratch directory is a member and is removed only after TearDown,
    // when the fixture is destroyed.
    engine::Prefs::Close();
    engine::NavMesh::SetActive(nullptr);
    engine::PathService::Instance().Clear();
    engine::Clock::Set(previousClock);
    ReloadTables();
  }

  // Skins 1..count, in order.
  void WriteSkinTable(int count) {
    std::string rows;
    for (int id = 1; id <= count; ++id) {
      // JSON allows no comma after the last row, so each row but the first puts one before itself.
      if (id > 1) rows += ",";
      rows += R"({"unlock":1,"resid":)" + std::to_string(id) + R"(,"use":1,"describe":"","img":"","tips":""})";
    }
    ScratchDirectory::Write(dir / "Config" / "Json" / "SkinConfig.json", R"({"dataMaps":[)" + rows + "]}");
    ReloadTables();
  }
  static void ReloadTables() {
    // Destroyed at once and not at the end of a frame, since no frame runs between this and the
    // next use of the tables.
    if (game::ConfigControl* control = game::ConfigControl::instance()) engine::DestroyImmediate(control);
    game::ConfigControl::ResetForTests();
  }

  // Between the cases of a table: an empty world set up again.
  void Fresh() {
    TearDown();
    // SetUp only adds objects; without this reset a second rig, builder and main camera would
    // stand beside the old ones.
    engine::Runtime::Reset();
    SetUp();
  }

  // The match scene, authored before it is enabled; with the arena inside the game scene it is
  // prepared at once.
  game::GameScene* MakeScene(float length = 120, const std::function<void(game::GameScene&)>& author = {}) {
    engine::SceneObject* holder = engine::SceneObject::Create("GameScene");
    // A component added to an active object is enabled immediately. The length and the author's
    // settings would then come too late for the preparation.
    holder->SetActive(false);
    scene = holder->AddComponent<game::GameScene>();
    scene->time = length;
    if (author) author(*scene);
    holder->SetActive(true);
    return scene;
  }
  // Prepared scene, StartFight sent, robots built one frame later.
  game::GameScene* Fighting(float length = 120, float dt = kDt) {
    MakeScene(length);
    Send(game::MsgType::StartFight);
    Frames(1, dt);
    // A fatal ASSERT needs a function that returns void, so a failure here is reported and the
    // test runs on.
    EXPECT_EQ(scene->State(), game::SceneState::Fight);
    return scene;
  }

  static void Send(game::MsgType type, const game::MsgArgs& args = {}) {
    game::MsgCenter::Instance().SendMsg(type, args);
  }
  static void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine::Runtime::Step(dt);
  }
  static game::PlayerManager& Roster() { return game::PlayerManager::Instance(); }
  static const std::shared_ptr<game::Role>& Player() { return Roster().LocalPlayer(); }
  // The player is at index 0 of the roster, so slot 0 is role 1; at() throws on a slot without a
  // robot. The returned copy keeps the role alive across a restart.
  static std::shared_ptr<game::Role> Robot(int slot) { return Roster().Roles().at(static_cast<size_t>(slot) + 1); }
  // What the conversion system reports when `killer`'s crowd touches `dead`'s member-less leader.
  static void Kill(const std::shared_ptr<game::Role>& dead, const std::shared_ptr<game::Role>& killer) {
    // The dead leader goes first and the killer's second. Only the message is sent and no contact
    // is needed, so a caller empties the victim's crowd beforehand.
    Send(game::MsgType::RoleDie, {dead->control.get(), killer->control.get()});
  }

  // Counts the messages of one type while it exists and keeps the last payload.
  struct Heard {
    explicit Heard(game::MsgType type, std::function<void()> then = {}) : type(type), then(std::move(then)) {
      game::MsgCenter::Instance().RegisterObserver(type, Listener());
    }
    ~Heard() { game::MsgCenter::Instance().RemoveObserver(type, Listener()); }
    // The registered delegate refers to this object's address, so a copy would never hear a
    // message.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    game::EventListenerDelegate Listener() {
      // The delegate is built once to register and again to remove. Lambdas cannot be compared, so
      // passing the same object and the same 0 both times is what lets the removal find the
      // registration.
      return game::EventListenerDelegate::FromCallable(this, 0, [this](game::MsgType, const game::MsgArgs& args) {
        ++count;
        last = args;
        // Runs after count and last are updated, so the callback may read both.
        if (then) then();
      });
    }
    game::MsgType type;
    std::function<void()> then;
    int count = 0;
    game::MsgArgs last;
  };

  ScratchDirectory dir;
  std::shared_ptr<engine::ManualWallClock> clock =
      std::make_shared<engine::ManualWallClock>(engine::LocalDateTime{2026, 3, 14, 21, 30, 0, 0});
  std::shared_ptr<engine::WallClock> previousClock;
};

}  // namespace match_test
