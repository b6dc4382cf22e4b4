#include "content/GameScenes.h"

#include "content/arena/ArenaScene.h"
#include "content/characters/CharacterTemplates.h"
#include "content/effects/EffectTemplates.h"
#include "content/match/GameSceneData.h"
#include "content/scenario/CrowdScenario.h"
#include "engine/core/AppPaths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/app/AndroidSimulate.h"
#include "game/app/MainMono.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/crowd/RoleBuilder.h"
#include "game/match/GameConfig.h"
#include "game/movement/CameraControl.h"
#include "game/presentation/EffectGenerator.h"

namespace content {

namespace {

void BuildGameScene(const SceneOptions& options) {
  // Services that create themselves on first use hang under this object.
  engine::SceneObject::Create("SuperManager");
  engine::SceneObject::Create("Physics")->AddComponent<game::AndroidSimulate>();
  // Start-up bookkeeping; no first panel until the panels exist.
  engine::SceneObject::Create("MainMono")->AddComponent<game::MainMono>();

  GameSceneTargets targets;
  targets.config = engine::SceneObject::Create("GameConfig")->AddComponent<game::GameConfig>();
  targets.contacts = engine::SceneObject::Create("InfectiousSystem")->AddComponent<game::InfectiousSystem>();
  targets.builder = engine::SceneObject::Create("RoleBuilder")->AddComponent<game::RoleBuilder>();
  LoadGameSceneData(engine::AppPaths::Asset("scenes/Game.json"), targets);
  RegisterCharacterTemplates(targets.config->resCfg);
  SetUpEffects(*engine::SceneObject::Create("EffectGenerator")->AddComponent<game::EffectGenerator>());

  engine::SceneObject* rig = engine::SceneObject::Create("CameraRig");
  auto* camera = rig->AddComponent<engine::Camera>();
  camera->isMainCamera = true;
  camera->fieldOfView = 50;
  camera->farClipPlane = 400;
  auto* follow = rig->AddComponent<game::CameraControl>();
  follow->pitch = -52;
  follow->yaw = 0;
  follow->zoom = 24;

  engine::SceneObject::Create("CrowdScenario")->AddComponent<CrowdScenario>()->people = options.people;
}

}  // namespace

void RegisterScenes(const SceneOptions& options) {
  engine::SceneManager::RegisterScene(kGameScene, [options] { BuildGameScene(options); });
  ArenaSceneSettings arena;
  arena.dataFile = engine::AppPaths::Asset("arena/arena.json");
  arena.cacheDir = engine::AppPaths::Data();
  RegisterArenaScene(arena);
}

int BodyCount() {
  game::InfectiousSystem* contacts = game::InfectiousSystem::Existing();
  return contacts ? static_cast<int>(contacts->registeredCount()) : 0;
}

}  // namespace content
