#include "game/presentation/ParticleDestroySelf.h"

namespace game {

void ParticleDestroySelf::SetColor(engine::Color col) { color_ = col; }

void ParticleDestroySelf::DelayDestroy(float time, std::function<bool(engine::SceneObject&)> callback) {
  if (!callback) return;
  func = std::move(callback);
  Invoke("Excute", time, [this] { Excute(); });
}

void ParticleDestroySelf::Excute() {
  if (func) func(gameObject());
}

}  // namespace game
