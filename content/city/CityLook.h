#pragma once
// Dresses a built arena so it can be seen: the ground and props meshes, a model and renderer on
// every building (the occluders keep one renderer each, so each fades on its own), and the sky and
// fog the follow camera looks through.

#include "content/arena/ArenaData.h"

namespace engine {
class SceneObject;
}

namespace content {

class CityLook {
 public:
  // `arena` is the root the arena builder made, with its "Occluders" parent of buildings (the
  // arena's and the outskirts'); `outskirts` is the scenery round it.
  static void Dress(engine::SceneObject& arena, const ArenaData& data, const ArenaData& outskirts);
  // The scene-wide colours of the city: sky, ambient light and fog.
  static void ApplyAtmosphere();
};

}  // namespace content
