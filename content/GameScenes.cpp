#include "content/GameScenes.h"

#include "content/arena/ArenaScene.h"
#include "content/characters/CharacterTemplates.h"
#include "content/effects/BuffEffects.h"
#include "content/effects/EffectTemplates.h"
#include "content/effects/ZoomOutEffect.h"
#include "content/match/ArenaPopulation.h"
#include "content/match/ArenaSpawnPoints.h"
#include "content/match/CollectPieces.h"
#include "content/match/GameSceneData.h"
#include "content/sounds/GameSounds.h"
#include "content/ui/InterfaceRoot.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/PanelRoot.h"
#include "content/ui/SkinIconRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AppPaths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/app/AndroidSimulate.h"
#include "game/boosts/BuffManager.h"
#include "game/boosts/MagneticBuff.h"
#include "game/boosts/SpeedBuff.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/crowd/RoleBuilder.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/movement/AutoPilot.h"
#include "game/movement/CameraControl.h"
#include "game/presentation/EffectGenerator.h"
#include "game/report/MatchReporter.h"
#include "game/roster/GameConfig.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/services/PlarionManage.h"
#include "game/startup/MainMono.h"
#include "game/ui/AudioTool.h"
#include "game/ui/InterfaceAutoPilot.h"

namespace content {

namespace {

std::filesystem::path ArenaFile(const SceneOptions& options) {
  return engine::AppPaths::Asset("arena/" + options.arena + ".json");
}

void BuildCamera() {
  engine::SceneObject* rig = engine::SceneObject::Create("CameraRig");
  auto* camera = rig->AddComponent<engine::Camera>();
  camera->isMainCamera = true;
  camera->fieldOfView = 50;
  camera->farClipPlane = 400;
  auto* follow = rig->AddComponent<game::CameraControl>();
  // Above and behind the leader: the rig is over its target only for a negative pitch. Steep and
  // high enough (the match's zoom puts it about twice as high as the tallest roof) that a
  // building rarely stands between it and the crowd's street.
  follow->pitch = -60;
  follow->yaw = 0;
  follow->zoom = 40;
  // Gathers speed faster than a leader breaking into a run (100 units/s²), so it never falls far
  // behind before it re-centres.
  follow->acceleration = 150;
}

void BuildGameScene(const SceneOptions& options) {
  // Services that create themselves on first use hang under this object.
  engine::SceneObject::Create("SuperManager");
  engine::SceneObject::Create("Physics")->AddComponent<game::AndroidSimulate>();
  // The host app's services; the host answers this object by its name.
  engine::SceneObject* sdk = engine::SceneObject::Create("PlarionManage");
  sdk->AddComponent<game::PlarionManage>();
  sdk->AddComponent<game::AD>();
  sdk->AddComponent<game::Analytics>();
  GameSceneTargets targets;
  // Start-up bookkeeping, then the first panel the scene data names.
  targets.mainMono = engine::SceneObject::Create("MainMono")->AddComponent<game::MainMono>();
  targets.config = engine::SceneObject::Create("GameConfig")->AddComponent<game::GameConfig>();
  targets.contacts = engine::SceneObject::Create("InfectiousSystem")->AddComponent<game::InfectiousSystem>();
  targets.builder = engine::SceneObject::Create("RoleBuilder")->AddComponent<game::RoleBuilder>();
  engine::SceneObject* buffs = engine::SceneObject::Create("Buffs");
  targets.speedBuff = engine::SceneObject::Create("SpeedBuff", &buffs->transform())->AddComponent<game::SpeedBuff>();
  targets.magneticBuff =
      engine::SceneObject::Create("MagneticBuff", &buffs->transform())->AddComponent<game::MagneticBuff>();
  buffs->AddComponent<game::BuffManager>();
  LoadGameSceneData(engine::AppPaths::Asset("scenes/Game.json"), targets);
  SetUpBuffEffects(*targets.speedBuff, *targets.magneticBuff);
  ReadArenaSpawnPoints(ArenaFile(options), *targets.config);
  if (options.deterministic) targets.contacts->synchronization = true;
  RegisterCharacterTemplates(targets.config->resCfg);
  SetUpEffects(*engine::SceneObject::Create("EffectGenerator")->AddComponent<game::EffectGenerator>());
  BuildCamera();
  RenderSkinIcons();

  // The panels' templates need their pictures; loaded once, then only followed to new screen sizes.
  UpdateInterfaceSprites();
  engine::SceneObject& interfaceRoot = BuildInterfaceRoot();
  engine::SceneObject* input = &BuildTouchSurface(interfaceRoot);
  BuildPanelContainer(interfaceRoot);
  if (options.autoplay) {
    input->AddComponent<game::AutoPilot>()->competitors = []() -> game::Competitors& {
      return game::PlayerManager::Instance();
    };
  }
  if (options.pressButtons) interfaceRoot.AddComponent<game::InterfaceAutoPilot>();

  engine::SceneObject::Create("ArenaPopulation")->AddComponent<ArenaPopulation>()->people = options.people;
  BuildCollectSpawner();
  auto* match = engine::SceneObject::Create("GameScene")->AddComponent<game::GameScene>();
  match->sceneName = kArenaScene;
  match->effect = ZoomOutEffect();
  // The music is rendered on first use; a run without sound skips it.
  if (engine::AudioDevice::isOpen()) {
    auto* music = engine::SceneObject::Create("Music")->AddComponent<game::AudioTool>();
    music->clip = engine::AudioClip::Load(GameSounds::kMusic);
    music->audioType = game::AudioType::Music;
    music->loop = true;
  }
  auto* reporter = engine::SceneObject::Create("MatchReporter")->AddComponent<game::MatchReporter>();
  reporter->matchesToPlay = options.matches;
  reporter->onMatchEnd = options.onMatchEnd;
}

}  // namespace

void RegisterScenes(const SceneOptions& options) {
  RegisterGameInterfaceComponents();
  RegisterInterfaceTemplates();
  GameSounds::Register();
  engine::SceneManager::RegisterScene(kGameScene, [options] { BuildGameScene(options); });
  ArenaSceneSettings arena;
  arena.dataFile = ArenaFile(options);
  arena.cacheDir = engine::AppPaths::Data();
  RegisterArenaScene(arena);
}

int BodyCount() {
  game::InfectiousSystem* contacts = game::InfectiousSystem::Existing();
  return contacts ? static_cast<int>(contacts->registeredCount()) : 0;
}

}  // namespace content
