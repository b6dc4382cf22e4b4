#pragma once
// On every effect copy: tints its particles and hands the copy back after a delay.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleDestroySelf : public engine::Component {
  THRONG_COMPONENT(ParticleDestroySelf)
 public:
  std::vector<engine::Handle<engine::ParticleSystem>> particles;  // of the copy and its descendants
  std::function<bool(engine::SceneObject&)> func;

  void SetColor(engine::Color col);
  // Calls `callback` with the copy once `time` seconds of game clock have passed.
  void DelayDestroy(float time, std::function<bool(engine::SceneObject&)> callback);
  void Excute();

 protected:
  void Awake() override;
};

}  // namespace game
