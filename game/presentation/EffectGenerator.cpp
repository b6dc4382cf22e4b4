/*
 * Each public effect call picks a template and a lifetime from the live instance, then GenEffect
 * takes a copy from that template's pool, places it, tints it and schedules its return. The pools
 * are created on first use and shared by all calls. Without an instance or a template nothing is
 * spawned.
 */
#include "game/presentation/EffectGenerator.h"

#include "game/app/Util.h"
#include "game/presentation/ParticleDestroySelf.h"

namespace game {

namespace {
// Orders by index, then generation: {3, 9} comes before {4, 1}, and {3, 1} before {3, 2}, so ids
// that share an index but differ in generation get separate pools.
bool IdLess(engine::ObjectId a, engine::ObjectId b) {
  return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}
}  // namespace

std::map<engine::ObjectId, SceneObjectPool, bool (*)(engine::ObjectId, engine::ObjectId)>& EffectGenerator::Pools() {
  static std::map<engine::ObjectId, SceneObjectPool, bool (*)(engine::ObjectId, engine::ObjectId)> pools(IdLess);
  return pools;
}

void EffectGenerator::GenInfectEffect(engine::Transform& node, engine::Color col) {
  if (EffectGenerator* g = _inst.get()) GenEffect(node, g->_infectTime, g->infectEffect.get(), col, true);
}

void EffectGenerator::GenNumEffect(engine::Transform& node, engine::Color col) {
  if (EffectGenerator* g = _inst.get()) GenEffect(node, g->_numTime, g->numEffect.get(), col, false);
}

void EffectGenerator::GenLeaderNumEffect(engine::Transform& node, engine::Color col) {
  if (EffectGenerator* g = _inst.get()) GenEffect(node, g->_leaderNumTime, g->leaderNumEffect.get(), col, false);
}

void EffectGenerator::GenEffect(engine::Transform& node, float time, engine::SceneObject* templ, engine::Color col,
                                bool bindNode) {
  EffectGenerator* generator = _inst.get();
  if (!templ || !generator) return;
  auto& pools = Pools();
  auto found = pools.find(templ->id());
  if (found == pools.end()) {
    found = pools.emplace(templ->id(), SceneObjectPool()).first;
    found->second.CreatePool(templ, 0);
    // The hooks switch a copy off on its way into the pool and on again when it is handed out.
    found->second.Recycled = [](engine::SceneObject& o) { o.SetActive(false); };
    found->second.Spawned = [](engine::SceneObject& o) { o.SetActive(true); };
  }
  // A std::map never moves its elements, so this pointer stays good for the delayed return below
  // even when other templates add pools.
  SceneObjectPool* pool = &found->second;
  engine::SceneObject* copy = pool->Spawn();
  if (!copy) return;
  if (bindNode) {
    copy->transform().SetParent(&node, false);
    copy->transform().set_localPosition(engine::Vector3::zero());
  } else {
    // The generator is only the parent that holds the copy; the world position is taken from the
    // node once, so later moves of the node do not carry it along.
    copy->transform().SetParent(&generator->transform(), true);
    copy->transform().set_position(node.position());
  }
  ParticleDestroySelf* self = Util::AddMissingComponent<ParticleDestroySelf>(*copy);
  self->SetColor(col);
  self->DelayDestroy(time, [pool](engine::SceneObject& o) { return pool->Recycle(&o); });
}

}  // namespace game
