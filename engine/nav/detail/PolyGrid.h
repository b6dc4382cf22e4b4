#pragma once
// Internal to engine/nav: a uniform grid over the mesh's polygons that finds the polygon under a
// point with a few point-in-polygon tests instead of a tree search.

#include <recastnavigation/DetourNavMesh.h>

#include <vector>

namespace engine {

class PolyGrid {
 public:
  // cellSize in m, > 0; a few polygons per cell is the aim.
  void Build(const dtNavMesh& mesh, float cellSize);

  // The polygon whose outline contains (x, z), whose flags meet `includeFlags` and whose height is
  // within `yTolerance` of y; 0 when none. `height` gets the polygon's height there.
  dtPolyRef Find(const float* pos, float yTolerance, unsigned short includeFlags, float* height) const;

 private:
  struct Entry {
    dtPolyRef ref;
    const dtMeshTile* tile;
    const dtPoly* poly;
    float minY, maxY;
  };
  float originX_ = 0, originZ_ = 0, cellSize_ = 1;
  int width_ = 0, height_ = 0;
  std::vector<int> cellStart_;  // width * height + 1 offsets into entries_
  std::vector<Entry> entries_;
};

}  // namespace engine
