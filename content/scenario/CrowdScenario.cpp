/*
 * Plays out a crowd encounter without a player. Start launches the Run coroutine, which loads the
 * arena if necessary, applies its layout to the tuning record, adds the neutral spawners and
 * creates two crowds whose end points are swapped, so they walk towards each other. Run then stays
 * alive and logs the contact counters every ten seconds. While the component is enabled it also
 * observes RoleDie, switches off a beaten scenario crowd and schedules its return.
 */
#include "content/scenario/CrowdScenario.h"

#include <algorithm>
#include <cmath>

#include "content/arena/ArenaLayout.h"
#include "content/arena/ArenaScene.h"
#include "content/scenario/ScenarioCrowd.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/app/Util.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/crowd/RoleBuilder.h"
#include "game/crowd/RoleSpawner.h"
#include "game/match/GameConfig.h"
#include "game/movement/CameraControl.h"

namespace content {

namespace {

// `people` > 0 scales every spawner to that total, spawning faster in proportion so a crowded
// arena fills in about the time the authored one does.
void AddSpawners(const ArenaLayout& layout, int people) {
  engine::Transform* spawners = layout.transform().Find("Spawners");
  if (!spawners) return;
  int authoredTotal = 0;
  for (const ArenaSpawner& s : layout.data.spawners) authoredTotal += s.maxNum;
  // With 50 people authored and 100 wanted the scale is 2: a spawner of 10 gets 20 and its
  // interval is halved. The scale stays 1 when `people` is 0 or nothing is authored, which also
  // avoids dividing by zero.
  float scale = people > 0 && authoredTotal > 0 ? float(people) / float(authoredTotal) : 1.0f;
  // Spawner data and scene children are paired by index, so their order must match; the surplus of
  // the longer side is ignored.
  for (size_t i = 0; i < layout.data.spawners.size() && i < static_cast<size_t>(spawners->childCount()); ++i) {
    const ArenaSpawner& authored = layout.data.spawners[i];
    engine::SceneObject& holder = spawners->GetChild(static_cast<int>(i))->gameObject();
    engine::Transform* born = holder.transform().Find("BornPos");
    engine::Transform* range = holder.transform().Find("Range");
    if (!born || !range) continue;
    holder.set_layer(game::RoleSpawner::kNeutralLayer);
    holder.SetActive(false);  // enabled once its settings are in
    auto* spawner = holder.AddComponent<game::RoleSpawner>();
    spawner->bornPosProxy = &born->gameObject();
    spawner->range = range->gameObject().GetComponent<engine::BoxCollider>();
    // Each spawner is rounded on its own, so the total can miss `people` slightly: three spawners
    // of 10 scaled to 100 get 33 each, 99 in all.
    spawner->maxNum = static_cast<int>(std::lround(authored.maxNum * scale));
    // Only scales above 1 change the interval. A thinner crowd keeps the authored pace.
    spawner->bornInterval = authored.bornInterval / std::max(scale, 1.0f);
    holder.SetActive(true);
  }
}

ScenarioCrowd* Crowd(const char* name, int layer, int resId, engine::Vector3 from, engine::Vector3 to, int members) {
  // Used below without a null check; Run creates crowds only after it has found the config.
  game::GameConfig* config = game::GameConfig::Instance();
  auto* builder = game::RoleBuilder::Instance();
  engine::SceneObject* body = builder ? builder->Load(resId) : nullptr;
  if (!body) return nullptr;
  body->set_name(name);
  game::Util::ChangeLayer(*body, layer);
  body->transform().set_position(from);
  auto* crowd = body->AddComponent<ScenarioCrowd>();
  // Kept disabled while the fields are filled, because ScenarioCrowd::OnEnable passes the speeds
  // and the destination on to the agent.
  crowd->set_enabled(false);
  crowd->from = from;
  crowd->to = to;
  crowd->resID = resId;
  crowd->speed = config->robotSpeed;
  crowd->angleSpeed = config->robotAngleSpeed;
  crowd->acceleration = config->robotAcceleration;
  // A resource without a configured colour leaves the crowd's own colour as it is.
  auto colour = config->ResCfg().find(resId);
  if (colour != config->ResCfg().end()) crowd->color = colour->second.color;
  crowd->AddMenber(members, "run");
  crowd->set_enabled(true);
  crowd->Begin();
  return crowd;
}

}  // namespace

void CrowdScenario::Start() { StartCoroutine(Run()); }

void CrowdScenario::OnEnable() {
  game::MsgCenter::Instance().RegisterObserver(game::MsgType::RoleDie,
                                               game::EventListenerDelegate::Bind(this, &CrowdScenario::OnRoleDie));
}

// Must name the same message and method as OnEnable, or the registration would outlast the enabled
// state.
void CrowdScenario::OnDisable() {
  game::MsgCenter::Instance().RemoveObserver(game::MsgType::RoleDie,
                                             game::EventListenerDelegate::Bind(this, &CrowdScenario::OnRoleDie));
}

void CrowdScenario::OnRoleDie(game::MsgType, const game::MsgArgs& args) {
  // any_cast needs the argument stored as exactly RoleControl*; a pointer stored under a derived
  // type would throw. The dynamic_cast then lets deaths of other kinds of role pass by.
  auto* dead = dynamic_cast<ScenarioCrowd*>(std::any_cast<game::RoleControl*>(args.at(0)));
  if (!dead) return;
  dead->Destroy();
  dead->gameObject().SetActive(false);
  // The crowd may be gone by the time the delayed call runs, so it is held by a handle and checked
  // there instead of by a raw pointer.
  engine::Handle<ScenarioCrowd> back(dead);
  Invoke("Relive", 6, [back] {
    ScenarioCrowd* crowd = back.get();
    if (!crowd) return;
    crowd->gameObject().SetActive(true);
    crowd->SetPositionAndRotation(crowd->from, {});
    // A returning crowd gets 10 members, whatever size it started with.
    crowd->AddMenber(10, "run");
    crowd->Begin();
  });
}

engine::Routine CrowdScenario::Run() {
  if (!engine::SceneManager::GetSceneByName(kArenaScene)) {
    co_await engine::WaitFor(engine::SceneManager::LoadSceneAsync(kArenaScene));
  }
  if (engine::Scene* arena = engine::SceneManager::GetSceneByName(kArenaScene)) engine::SceneManager::SetActiveScene(arena);
  ArenaLayout* layout = engine::FindObjectOfType<ArenaLayout>();
  game::GameConfig* config = game::GameConfig::Instance();
  if (!layout || !config) {
    engine::Log::Error("crowd", "the crowd scenario needs the arena and the tuning record");
    co_return;
  }
  // Comes before the born positions are read below, so whatever the layout applies to them reaches
  // both crowds.
  layout->ApplyTo(*config);
  AddSpawners(*layout, people);
  engine::Vector3 a = config->playerBornPos;
  // Without a robot born position, the second crowd starts 20 units along x from the first.
  engine::Vector3 b = config->robotBornPos.empty() ? a + engine::Vector3(20, 0, 0) : config->robotBornPos.front();
  ScenarioCrowd* first = Crowd("CrowdA", 21, config->playerResID, a, b, firstCrowd);
  // Uses the next resource id and another layer than the first crowd. The result is not needed,
  // since the camera follows only the first.
  Crowd("CrowdB", 22, config->playerResID + 1, b, a, secondCrowd);
  if (auto* camera = game::CameraControl::Instance(); camera && first) {
    camera->SetTarget(&first->gameObject());
    camera->SkipAnimation();
  }
  for (;;) {
    co_await engine::WaitForSeconds(10);
    Report();
  }
}

void CrowdScenario::Report() const {
  game::InfectiousSystem* contacts = game::InfectiousSystem::Existing();
  if (!contacts) return;
  engine::Log::Info("crowd", "t=" + std::to_string(static_cast<int>(engine::Time::time())) + "s conversions " +
                                 std::to_string(contacts->conversions) + ", deaths " + std::to_string(contacts->deaths) +
                                 ", bodies " + std::to_string(contacts->registeredCount()));
}

// A last report, so conversions since the latest ten-second one are still logged.
void CrowdScenario::OnDestroy() { Report(); }

}  // namespace content
