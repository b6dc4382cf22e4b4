#pragma once
// Makes a bigger city out of an authored arena: copies of it laid side by side, their block grids
// continuing one another at the arena's own block pitch, so every street, block and spawner keeps
// its look and its people per square metre.

#include "content/arena/ArenaData.h"

namespace content {

struct ArenaTiling {
  int tiles = 2;     // copies along each side, 1..8: the blocks and spawners grow by tiles²
  std::string name;  // the new arena's name; empty: the source's with the tile count
};

// Copies are `blocks per side × blockPitch` apart, so the street between two copies is as wide as
// any other and the scenery round the ground continues the grid; the ground is the copies' grounds
// together (for 2 × 2 copies of a 5 × 5-block city with 10 m edge streets, 350 m a side against
// 180: 3.8 times the ground, 4 times the blocks and spawners). The player starts at the middle of the ground, where the
// source's spawner nearest its own player spot is copied too; robot spots are taken a copy at a time, so the first
// robots of a match start spread over the city, each turned to face the player's start.
ArenaData TileArena(const ArenaData& source, const ArenaTiling& tiling);

}  // namespace content
