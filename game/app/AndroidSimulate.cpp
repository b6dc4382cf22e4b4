/*
 * Advances the engine's simulation by the frame's delta time on each Update.
 */
#include "game/app/AndroidSimulate.h"

#include "engine/core/Simulation.h"
#include "engine/core/Time.h"

namespace game {

void AndroidSimulate::Update() { engine::Simulation::Step(engine::Time::deltaTime()); }

}  // namespace game
