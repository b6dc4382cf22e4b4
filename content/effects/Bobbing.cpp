/*
 * Moves an object up and down on a sine wave round the local position it had when enabled, while
 * spinning it about the up axis.
 */
#include "content/effects/Bobbing.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace content {

void Bobbing::OnEnable() {
  rest = transform().localPosition();
  phase = 0;
}

void Bobbing::Update() {
  phase += engine::Time::deltaTime();
  // The lower bound keeps a zero period from dividing by zero.
  const float wave = std::sin(phase / std::max(period, 0.01f) * 2 * std::numbers::pi_v<float>);
  transform().set_localPosition(rest + engine::Vector3{0, height * wave, 0});
  transform().set_localRotation(engine::Quaternion::Euler(0, spin * phase, 0));
}

}  // namespace content
