#pragma once
// A built navigation mesh and its immediate queries: triangulation, nearest walkable point, reachability.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMeshTriangulation.h"

namespace engine {

class NavMesh {
 public:
  // Takes tile data made by NavMeshBuilder; null, with the reason in `error`, when it is not usable.
  static std::shared_ptr<NavMesh> FromData(std::vector<unsigned char> data, std::string& error);

  // The mesh the game's agents walk on; null while no arena is loaded. Main thread only.
  static std::shared_ptr<NavMesh> Active();
  static void SetActive(std::shared_ptr<NavMesh> mesh);

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  int polygonCount() const;
  Bounds bounds() const;
  // Computed on first use and kept; the mesh never changes after it is made.
  const NavMeshTriangulation& CalculateTriangulation() const;

  // The nearest point of the mesh, on an area in `areaMask`, within `maxDistance` (m) of `pos`.
  bool SamplePosition(Vector3 pos, float maxDistance, int areaMask, Vector3& nearest) const;
  // Whether one can walk from `from` to `to` over areas in `areaMask`; both ends must lie within
  // `locateExtents` of the mesh.
  bool IsReachable(Vector3 from, Vector3 to, int areaMask) const;

  // m, half size of the box searched around a path's ends and the points of IsReachable, > 0.
  Vector3 locateExtents{2.0f, 2.0f, 2.0f};

  struct Impl;
  // For the module's own query classes.
  Impl& impl() const { return *impl_; }

 private:
  NavMesh();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
