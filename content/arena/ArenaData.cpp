#include "content/arena/ArenaData.h"

namespace content {

engine::NavMeshSource ArenaData::NavSource() const {
  engine::NavMeshSource src;
  src.vertices = {{groundMin.x, 0, groundMin.y},
                  {groundMax.x, 0, groundMin.y},
                  {groundMax.x, 0, groundMax.y},
                  {groundMin.x, 0, groundMax.y}};
  src.indices = {0, 1, 2, 0, 2, 3};
  src.groundArea = groundArea;
  for (const ArenaBuilding& b : buildings)
    src.obstacles.push_back({b.position + engine::Vector3(0, b.size.y * 0.5f, 0), b.size, b.yaw});
  // The volumes reach a metre above and below the flat ground, which is all the ground there is.
  for (const ArenaArea& a : areas)
    src.volumes.push_back(
        {{{a.min.x, a.min.y}, {a.max.x, a.min.y}, {a.max.x, a.max.y}, {a.min.x, a.max.y}}, -1, 1, a.area});
  return src;
}

}  // namespace content
