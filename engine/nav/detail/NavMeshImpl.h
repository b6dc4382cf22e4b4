#pragma once
// Internal to engine/nav: the Detour objects behind NavMesh. Never include this outside the module.

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/PolyGrid.h"

namespace engine {

struct DetourNavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter>;

// Polygon flags carry one bit per area code, so a query filter's include flags are an area mask.
dtQueryFilter FilterFor(int areaMask);

struct NavMesh::Impl {
  // Detour writes its links into the tile data, so the buffer lives as long as the mesh.
  std::vector<unsigned char> data;
  std::unique_ptr<dtNavMesh, DetourNavMeshDeleter> mesh;
  DetourQueryPtr query;  // for the immediate queries; main thread only
  PolyGrid grid;
  Bounds bounds;
  int polygonCount = 0;
  std::vector<int> tileBase;  // flat index of each tile's first polygon
  mutable std::optional<NavMeshTriangulation> triangulation;
  // Connected pieces per area mask: component of every polygon by its flat index, -1 when excluded.
  mutable std::map<int, std::vector<int>> components;

  DetourQueryPtr NewQuery(int maxNodes) const;
  // Flat index of a polygon over all tiles.
  int FlatIndex(dtPolyRef ref) const;
  const std::vector<int>& ComponentsFor(int areaMask) const;

  // The polygon under or nearest to `pos` within `extents`, and the point on it. The grid answers
  // points standing on the mesh at once; `useGrid` false asks Detour alone (the plain reference).
  dtPolyRef Locate(const dtNavMeshQuery& q, const float* pos, const float* extents, const dtQueryFilter& filter,
                   bool useGrid, float* nearest) const;
};

}  // namespace engine
