#pragma once
// The scenery city round the arena: its grid of blocks and streets carried on for a few rings past
// the ground's edge, with buildings on the blocks, so every view ends in haze instead of a void.

#include "content/arena/ArenaData.h"

namespace content {

class CityOutskirts {
 public:
  // The rings of blocks round `arena` (its view's outskirtRings) as arena data of their own: a
  // ground reaching past them, one pavement or park area per block and the buildings standing on
  // them. Nothing of it is walkable: the arena's walls keep everyone in. The same arena always
  // gets the same outskirts.
  static ArenaData Layout(const ArenaData& arena);
};

}  // namespace content
