#pragma once
// The low-poly model of one building: walls, rows of windows on every floor, a plinth and a roof
// with a parapet and rooftop housing, all in one mesh standing on the origin.

#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace content {

class BuildingMesh {
 public:
  static constexpr float kFloorHeight = 3;     // m, storey height of the window rows, > 0
  static constexpr float kWindowPitch = 2.5f;  // m, centre to centre along a facade, > kWindowWidth
  static constexpr float kWindowWidth = 1.3f;  // m
  static constexpr float kSmallHeight = 4.5f;  // m; up to this a building is a kiosk with a canopy

  // Neutral colours (white walls): the renderer tints them with the building's colour, so every
  // building of one size shares one mesh. Meshes are cached by size.
  static std::shared_ptr<engine::Mesh> For(engine::Vector3 size);

  // Built afresh, not cached.
  static std::shared_ptr<engine::Mesh> Build(engine::Vector3 size);
};

}  // namespace content
