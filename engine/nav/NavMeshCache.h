#pragma once
// Builds a navigation mesh, or reads it back from a cache file made by an earlier build of the very
// same geometry and settings (the file carries a hash of both, so any change rebuilds).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

class NavMesh;

struct NavMeshLoad {
  std::shared_ptr<NavMesh> mesh;  // null when the build failed
  bool fromCache = false;
  std::string error;
};

class NavMeshCache {
 public:
  // Hash of everything the mesh depends on: geometry, settings and the builder's own version.
  static uint64_t Key(const NavMeshSource& source, const NavMeshSettings& settings);

  // With an empty `cacheFile` nothing is read or written. A missing, stale or damaged file is
  // rebuilt and replaced (atomically); a file that cannot be written only costs the next start.
  static NavMeshLoad LoadOrBuild(const NavMeshSource& source, const NavMeshSettings& settings,
                                 const std::filesystem::path& cacheFile);
};

}  // namespace engine
