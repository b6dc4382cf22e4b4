/*
 * The particle systems are collected on creation, so SetColor reaches only those present then. The
 * delayed call passes the object to the stored callback, which decides what becomes of it.
 */
#include "game/presentation/ParticleDestroySelf.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void ParticleDestroySelf::Awake() {
  particles.clear();
  for (engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles.emplace_back(system);
  }
}

void ParticleDestroySelf::SetColor(engine::Color col) {
  for (const auto& handle : particles) {
    if (engine::ParticleSystem* system = handle.get()) system->main().startColor = col;
  }
}

void ParticleDestroySelf::DelayDestroy(float time, std::function<bool(engine::SceneObject&)> callback) {
  // An empty callback schedules nothing and leaves an earlier one in place.
  if (!callback) return;
  func = std::move(callback);
  Invoke("Excute", time, [this] { Excute(); });
}

void ParticleDestroySelf::Excute() {
  if (func) func(gameObject());
}

}  // namespace game
