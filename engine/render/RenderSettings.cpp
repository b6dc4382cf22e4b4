/*
 * Puts the scene-wide look back to its defaults; the numbers repeat the header's initialisers, so
 * the two must be changed together.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
  skyColor = {0.58f, 0.77f, 0.93f, 1};
  ambientSkyColor = {0.55f, 0.6f, 0.7f, 1};
  ambientGroundColor = {0.35f, 0.32f, 0.3f, 1};
  fog = true;
  fogColor = {0.58f, 0.77f, 0.93f, 1};
  fogStartDistance = 40;
  fogEndDistance = 140;
  defaultSunDirection = {-0.35f, -0.8f, 0.45f};
}

}  // namespace engine
