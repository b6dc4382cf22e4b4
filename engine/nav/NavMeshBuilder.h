#pragma once
// Turns arena geometry into navigation mesh data (voxelised, eroded by the agent's radius, with
// area codes), or convex polygons straight into mesh data.

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

class NavMeshBuilder {
 public:
  // Tile data for NavMesh::FromData; empty, with the reason in `error`, for bad input or when
  // nothing walkable is left.
  static std::vector<unsigned char> Build(const NavMeshSource& source, const NavMeshSettings& settings,
                                          std::string& error);

  // Tile data whose polygons are exactly the given convex polygons (3..6 vertex indices each, y up,
  // either winding) with one area code (1..15) each; polygons sharing an edge are linked. Vertices
  // are snapped to a 0.01 m grid. For exact test meshes and tools.
  static std::vector<unsigned char> FromPolygons(const std::vector<Vector3>& vertices,
                                                 const std::vector<std::vector<int>>& polygons,
                                                 const std::vector<int>& areas, std::string& error);
};

}  // namespace engine
