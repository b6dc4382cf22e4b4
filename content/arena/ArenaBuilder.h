#pragma once
// Creates the arena's scene objects from its data: buildings under the occluder parent, spawn
// points, spawners with their wander boxes, and the navigation mesh made active for the agents.

#include <memory>

#include "content/arena/ArenaData.h"

namespace engine {
class NavMesh;
class SceneObject;
}  // namespace engine

namespace content {

class ArenaBuilder {
 public:
  // Wander boxes and areas are markers, never hit by the occluder ray or the crowd's queries.
  static constexpr int kMarkerLayer = 2;
  static constexpr float kWallThickness = 2;  // m, of the invisible walls round the ground
  static constexpr float kWallHeight = 4;     // m

  // The root "Arena" object in the scene being built; `mesh` may be null (then no agent can walk).
  static engine::SceneObject* Build(const ArenaData& data, std::shared_ptr<engine::NavMesh> mesh);
};

}  // namespace content
