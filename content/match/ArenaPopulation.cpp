/*
 * Listens for loaded scenes while enabled and, for a root object with an ArenaLayout, copies the
 * layout into the game's config and puts a RoleSpawner on its spawn spots. The authored spawner
 * list and the children of "Spawners" are matched by index, so their order has to agree.
 */
#include "content/match/ArenaPopulation.h"

#include <algorithm>
#include <cmath>

#include "content/arena/ArenaLayout.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "game/crowd/RoleSpawner.h"
#include "game/roster/GameConfig.h"

namespace content {

void ArenaPopulation::OnEnable() {
  listener = engine::SceneManager::AddSceneLoadedListener([this](engine::Scene& scene) {
    for (engine::SceneObject* root : scene.GetRootGameObjects()) {
      if (auto* layout = root->GetComponent<ArenaLayout>()) Populate(*layout);
    }
  });
}

void ArenaPopulation::OnDisable() { engine::SceneManager::RemoveSceneLoadedListener(listener); }

void ArenaPopulation::Populate(const ArenaLayout& layout) const {
  // Done before the spawners are looked up, so an arena without a "Spawners" child still updates
  // the config.
  if (game::GameConfig* config = game::GameConfig::Instance()) layout.ApplyTo(*config);
  engine::Transform* spawners = layout.transform().Find("Spawners");
  if (!spawners) return;
  int authoredTotal = 0;
  for (const ArenaSpawner& s : layout.data.spawners) authoredTotal += s.maxNum;
  // A crowded arena spawns faster in proportion, so it fills in about the time the authored one does.
  float scale = people > 0 && authoredTotal > 0 ? float(people) / float(authoredTotal) : 1.0f;
  const int count = std::min(static_cast<int>(layout.data.spawners.size()), spawners->childCount());
  for (int i = 0; i < count; ++i) {
    const ArenaSpawner& authored = layout.data.spawners[static_cast<size_t>(i)];
    engine::SceneObject& holder = spawners->GetChild(i)->gameObject();
    engine::Transform* born = holder.transform().Find("BornPos");
    engine::Transform* range = holder.transform().Find("Range");
    // A spot that already has a spawner is passed over, so populating the same arena twice does
    // not double it.
    if (!born || !range || holder.GetComponent<game::RoleSpawner>()) continue;
    holder.set_layer(game::RoleSpawner::kNeutralLayer);
    holder.SetActive(false);  // enabled once its settings are in
    auto* spawner = holder.AddComponent<game::RoleSpawner>();
    spawner->bornPosProxy = &born->gameObject();
    spawner->range = range->gameObject().GetComponent<engine::BoxCollider>();
    // Rounded per spawner, so the sum can miss the wanted total slightly: three spawners of 10
    // scaled to 100 people get 33 each, 99 in all.
    spawner->maxNum = static_cast<int>(std::lround(authored.maxNum * scale));
    spawner->bornInterval = authored.bornInterval / std::max(scale, 1.0f);
    holder.SetActive(true);
  }
}

}  // namespace content
