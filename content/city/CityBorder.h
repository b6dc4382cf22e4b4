#pragma once
// What stands along the arena's border so the player sees where the walkable city ends: concrete
// barriers across the streets that run on into the scenery, planters and bollards in front of the
// scenery's blocks. It is only drawn: the arena's walls are what keep everyone in.

#include <memory>
#include <vector>

#include "content/arena/ArenaData.h"
#include "engine/render/Mesh.h"

namespace content {

struct BorderPiece {
  enum class Kind { Barrier, Planter, Bollard };
  Kind kind;
  engine::Vector3 base;  // centre of its footprint on the ground
  float length;          // m along the border
  bool alongX;           // the border runs along x here (else along z)
};

class CityBorder {
 public:
  // Just outside the ground's edge, so a crowd pressed against the wall lines up along it.
  static constexpr float kSetOff = 0.1f;      // m between the ground's edge and the border's inner face
  static constexpr float kDepth = 1.0f;       // m, the barriers' and planters' depth
  static constexpr float kBarrierLength = 2;  // m of one barrier segment, about
  static constexpr float kPlanterLength = 2.4f;
  static constexpr float kPlanterGap = 1.2f;  // m between two planters, where a bollard stands

  // The pieces along the border of `arena`, streets told from blocks by the `outskirts` areas
  // that touch it; the same arena always gets the same border.
  static std::vector<BorderPiece> Layout(const ArenaData& arena, const ArenaData& outskirts);
  static std::shared_ptr<engine::Mesh> Build(const std::vector<BorderPiece>& pieces);
};

}  // namespace content
