#include "game/match/GameScene.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/Path.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/app/MsgCenter.h"
#include "game/crowd/CrowdPayloads.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/crowd/Leader.h"
#include "game/crowd/RoleBuilder.h"
#include "game/crowd/RoleControl.h"
#include "game/crowd/RoleSpawner.h"
#include "game/match/PlayerManager.h"
#include "game/movement/CameraControl.h"
#include "game/movement/OcclusionManager.h"
#include "game/presentation/EffectGenerator.h"
#include "game/roster/GameConfig.h"
#include "game/services/GameSettings.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr int kKillSoundLayer = 1;

// Prefers the camera of the rig and falls back to the engine's main camera when there is no rig or
// the rig has none.
engine::Camera* MainCamera() {
  CameraControl* rig = CameraControl::Instance();
  engine::Camera* camera = rig ? rig->Main() : nullptr;
  return camera ? camera : engine::Camera::main();
}

}  // namespace

// effectObj is left empty on purpose: OnEnable then makes the copy an effect of its own instead of
// two scenes driving one animator. A new setting has to be added to this list by hand.
GameScene::GameScene(const GameScene& other)
    : engine::Component(other), sceneName(other.sceneName), time(other.time), effect(other.effect) {}

void GameScene::OnEnable() {
  engine::Screen::set_keepAwake(true);
  engine::Application::set_targetFrameRate(GameSettings::FrameRateCap());
  Listen(true);
  if (!effectObj && effect) {
    engine::SceneObject* copy = engine::Instantiate(effect->gameObject());
    effectObj = copy->GetComponent<engine::Animator>();
  }
  StartPreparing();
}

void GameScene::OnDisable() {
  Listen(false);
  Unload();
}

void GameScene::Listen(bool listen) {
  MsgCenter& center = MsgCenter::Instance();
  const std::pair<MsgType, EventListenerDelegate> listeners[] = {
      {MsgType::RoleDie, EventListenerDelegate::Bind(this, &GameScene::OnRoleDead)},
      {MsgType::StartFight, EventListenerDelegate::Bind(this, &GameScene::OnStartFight)},
      {MsgType::GameRestart, EventListenerDelegate::Bind(this, &GameScene::OnRestart)},
  };
  for (const auto& [type, listener] : listeners) center.Observe(type, listener, listen);
}

void GameScene::Unload() {
  // With no name the arena is part of the game scene, so there is nothing separate to unload.
  if (sceneName.empty()) return;
  if (engine::Scene* arena = engine::SceneManager::GetSceneByName(sceneName))
    engine::SceneManager::UnloadSceneAsync(arena);
}

void GameScene::StartPreparing() {
  // A preparation still waiting for the arena must not build a second roster when it resumes.
  if (preparing) StopCoroutine(preparing);
  preparing = StartCoroutine(Prepare());
}

engine::Routine GameScene::Prepare() {
  GameConfig* config = GameConfig::Instance();
  // An empty text means no problem was found. A missing configuration gets a text of its own, so
  // both failures leave by the same exit.
  if (std::string problem = config ? config->Problem() : "no game configuration exists"; !problem.empty()) {
    engine::Log::Error("配置错误！");
    engine::Log::Error("data", problem);
    engine::Application::Fail(problem);
    co_return;
  }
  // Set before the load suspends this routine: StartFight waits while it sees Preparing and gives
  // up on any other state but Prepared.
  sceneState = SceneState::Preparing;
  // After a restart the arena is still loaded, because OnRestart does not unload it; the load is
  // then skipped and preparation goes on without waiting.
  if (!sceneName.empty() && !engine::SceneManager::GetSceneByName(sceneName)) {
    if (!engine::SceneManager::HasScene(sceneName)) {
      engine::Log::Error("no arena scene named '" + sceneName + "'");
      engine::Application::Fail("no arena scene named '" + sceneName + "'");
      co_return;
    }
    co_await engine::WaitFor(engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive));
    // By name rather than by list position: the same scene when the arena is the second one loaded.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(sceneName));
  }
  // Init comes first because ReserveBodies counts the roster and OnPrepared reads the local
  // player's control.
  if (PlayerManager::Instance().Init()) {
    ReserveBodies();
    OnPrepared();
  } else {
    engine::Log::Error("角色创建失败！");
    std::string why = config->configFile + ": gameConfig.playerResID " + std::to_string(config->playerResID) +
                      ": no character body has that resource id";
    engine::Log::Error("data", why);
    engine::Application::Fail(why);
  }
}

// Needs the arena loaded, since it counts the spawners found in it, and runs before the robots
// exist. Roles() holds just the player by now, which is why robotNum is added for the paths: 200
// people and 8 robots reserve 200 + 1 + 8 = 209.
void GameScene::ReserveBodies() {
  GameConfig* config = GameConfig::Instance();
  RoleBuilder* builder = RoleBuilder::Instance();
  if (!config || !builder) return;
  // The arena's people come from its spawners, which refill what the crowds take; bodies for all a
  // fight can make are copied now, while the arena loads, instead of one by one mid-fight.
  size_t people = 0;
  for (const RoleSpawner* spawner : engine::FindObjectsOfType<RoleSpawner>()) people += spawner->MostPeople(time);
  builder->Reserve(config->freeResID, people);
  // Their bookkeeping too: crowd lists and the contact registry.
  Leader::ReserveMembers(people);
  LeaderMember::Reserve(people);
  InfectiousSystem::Instance()->Reserve(people);
  // Each walking body, and each leader, follows a path of its own.
  engine::PathPool::Reserve(static_cast<int>(people + PlayerManager::Instance().Roles().size() + config->robotNum));
}

void GameScene::OnPrepared() {
  sceneState = SceneState::Prepared;
  if (OcclusionManager* occlusion = OcclusionManager::Current.get()) {
    // CreateLocalPlayer has set the rig's camera, which is null without a rig; MainCamera adds the
    // fallback to the engine's main camera.
    occlusion->AgentCamera = MainCamera();
    RoleControl* player = PlayerManager::Instance().LocalPlayer()->control.get();
    occlusion->Agent = player ? &player->gameObject() : nullptr;
  }
  MsgCenter::Instance().SendMsg(MsgType::GameLoaded);
}

void GameScene::OnStartFight(MsgType, const MsgArgs&) { StartCoroutine(StartFight()); }

engine::Routine GameScene::StartFight() {
  // The frame's wait moves the building of robots out of the message dispatch that asked for it.
  co_await engine::NextFrame();
  // A start that arrives while the arena is still loading waits for the roster.
  if (sceneState == SceneState::Preparing) {
    co_await engine::WaitUntil([this] { return sceneState != SceneState::Preparing; });
  }
  // Robots are built on top of a prepared roster only: a second start in one match would add a
  // second set of robots on the same layers and spawn points.
  if (sceneState != SceneState::Prepared) {
    engine::Log::Warning("StartFight ignored: the match is not prepared");
    co_return;
  }
  PlayerManager& roster = PlayerManager::Instance();
  engine::Generator<bool> robots = roster.InitRobot();
  // Nothing is awaited in this loop, so the robots are built within one frame and the state is
  // Fight before another waiting start can reach its check.
  while (robots.MoveNext()) {
    if (!robots.Current()) {
      engine::Application::Fail(roster.lastError.empty() ? "the robots could not be built" : roster.lastError);
      co_return;
    }
  }
  sceneState = SceneState::Fight;
  // Cleared before GameFight goes out, so a listener that asks for RemainTime gets the full match
  // length.
  beginTime = 0;
  reliveCount = 0;
  MsgCenter::Instance().SendMsg(MsgType::GameFight);
  roster.Fight();
}

void GameScene::Update() {
  if (sceneState != SceneState::Fight) return;
  UpdateZoom();
  beginTime += engine::Time::deltaTime();
  // The rest of this frame still runs after the end of the match; ReliveDue then finds relives
  // already emptied by OnComplate.
  if (beginTime > time) OnComplate();
  const float now = engine::Time::time();
  if (nextRankRefreshTime < now) {
    // Counted from now, not from the missed due time, so a long frame leads to one recount and not
    // to several in a row.
    nextRankRefreshTime = now + kRankInterval;
    PlayerManager::Instance().RecountRank();
  }
  ReliveDue();
}

void GameScene::UpdateZoom() {
  GameConfig* config = GameConfig::Instance();
  CameraControl* rig = CameraControl::Instance();
  if (!config || !rig) return;
  const int members = PlayerManager::Instance().LocalPlayer()->MemberCount();
  float z = config->cameraParamter.GetValue(static_cast<float>(members));
  engine::Animator* zoomEffect = effectObj.get();
  // Must be compared before rig->zoom is overwritten below: the effect plays when the view widens,
  // not when a shrinking crowd brings it back.
  if (z > rig->zoom && zoomEffect) {
    zoomEffect->Play("Effect");
    // The template's placement is authored relative to the camera.
    if (engine::Camera* camera = MainCamera()) zoomEffect->transform().SetParent(&camera->transform(), false);
  }
  rig->zoom = z;
  // The buildings to fade grow with the ground the crowd covers, as the view does.
  if (OcclusionManager* occlusion = OcclusionManager::Current.get()) occlusion->crowdSize = members;
}

// Brings back robots whose time has come. At clock 11, entries due at 10 and 12 give one relive
// and leave the second queued. Roles are gathered in temp first because erasing inside the loop
// would invalidate its iterators.
void GameScene::ReliveDue() {
  const float now = engine::Time::time();
  PlayerManager& roster = PlayerManager::Instance();
  for (const auto& [role, due] : relives) {
    if (due > now) continue;
    roster.ReliveRole(role);
    // ReliveRole returns nothing, so the state afterwards tells whether the robot is back. Its
    // entry is dropped either way.
    if (role->state == RoleState::Fight) ++reliveCount;
    temp.push_back(role);
  }
  if (temp.empty()) return;
  std::erase_if(relives, [this](const auto& entry) { return std::ranges::find(temp, entry.first) != temp.end(); });
  temp.clear();
}

void GameScene::OnRoleDead(MsgType, const MsgArgs& arg) {
  if (sceneState != SceneState::Fight) return;
  PlayerManager& roster = PlayerManager::Instance();
  const RoleDiePayload death = RoleDiePayload::Read(arg);
  RoleControl* deadControl = death.dead;
  RoleControl* killerControl = death.killer;
  std::shared_ptr<Role> dead = roster.GetRole(deadControl);
  std::shared_ptr<Role> killer = roster.GetRole(killerControl);
  // A competitor dies once: a second report from the same contact batch must not pay twice.
  if (!dead || dead->state != RoleState::Fight) return;
  const engine::Vector3 p = deadControl->transform().position();
  const engine::Quaternion r = deadControl->transform().rotation();
  roster.RoleDead(dead);

  if (dead->isSelf) {
    MsgCenter::Instance().SendMsg(MsgType::LocalPlayerDie, {dead, killer, beginTime});
  } else {
    GameConfig* config = GameConfig::Instance();
    const float due = engine::Time::time() + (config ? config->robotReliveTime : 0);
    auto pending = std::ranges::find(relives, dead, &std::pair<std::shared_ptr<Role>, float>::first);
    if (pending != relives.end()) {
      pending->second = due;
    } else {
      relives.emplace_back(dead, due);
    }
    if (killerControl && killer) {
      EffectGenerator::GenLeaderNumEffect(killerControl->transform(), killerControl->color);
      killerControl->KillAddMenber(kKillReward, p, r);
      if (killer->isSelf) {
        if (SoundManager* sound = SoundManager::instance())
          sound->PlayEffectOneShot("Sounds/kill", kKillSoundLayer, false);
      }
    }
  }
  if (!killer) return;
  killer->SetKillCount(killer->KillCount() + 1);
  if (killer->isSelf) MsgCenter::Instance().SendMsg(MsgType::UpdateKillNum);
}

void GameScene::OnComplate() {
  sceneState = SceneState::Complate;
  relives.clear();
  PlayerManager::Instance().Complate();
  // The last recount may be half a second old: the end screen, its rewards and the report all
  // read this final one.
  PlayerManager::Instance().RecountRank();
  MsgCenter::Instance().SendMsg(MsgType::GameEnd);
}

void GameScene::OnRestart(MsgType, const MsgArgs&) {
  // These entries keep roles of the old roster alive, and ReliveDue would hand them to the next
  // match.
  relives.clear();
  PlayerManager::Instance().Destroy();
  if (RoleBuilder* builder = RoleBuilder::Instance()) builder->TrimPools();
  GameConfig* config = GameConfig::Instance();
  CameraControl* rig = CameraControl::Instance();
  // UpdateZoom works during a fight only, so without this the camera would keep the last crowd's
  // zoom all through preparation.
  if (config && rig) rig->zoom = config->cameraParamter.MinY();
  StartPreparing();
}

void GameScene::DeleteData() {
  if (!engine::Prefs::DeleteAll()) engine::Log::Error("data", "the preferences could not be deleted");
}

}  // namespace game
