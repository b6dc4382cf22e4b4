#pragma once
// The city's ground as a few merged meshes: asphalt streets with lane markings and crossings,
// kerbed pavements, the tiled plaza and the parks' lawns and paths, and the props standing on them.

#include <memory>

#include "content/arena/ArenaData.h"
#include "engine/render/Mesh.h"

namespace content {

class CityGround {
 public:
  // Area codes of the arena's data that get their own look; anything else is plain pavement.
  static constexpr int kPavementArea = 5;
  static constexpr int kPlazaArea = 6;
  static constexpr int kParkArea = 7;
  // Surfaces stay below the blob shadows' lift (2 cm), so the shadows of the crowds show on them.
  static constexpr float kMarkingHeight = 0.004f;  // m above the asphalt
  static constexpr float kAreaHeight = 0.008f;     // m
  static constexpr float kKerbHeight = 0.12f;      // m, the rim that gives the blocks a raised look
  static constexpr float kKerbWidth = 0.35f;       // m

  // Streets, markings, pavements, plaza and lawns: everything flat, in one mesh.
  static std::shared_ptr<engine::Mesh> Surface(const ArenaData& data);
  // Trees in the parks and lamp posts on the pavement corners, clear of every building.
  static std::shared_ptr<engine::Mesh> Props(const ArenaData& data);
};

}  // namespace content
