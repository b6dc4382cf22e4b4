#pragma once
// The named arena scene: reads the arena's data file, gets its navigation mesh (from the cache
// when the geometry is unchanged) and builds the arena's objects.

#include <filesystem>

namespace content {

inline constexpr const char* kArenaScene = "Arena";

struct ArenaSceneSettings {
  // The arena's data file; empty: assets/arena/arena.json next to the executable.
  std::filesystem::path dataFile;
  // A writable directory for the built navigation mesh (the data directory); empty: nothing is
  // written and every first load of a run builds the mesh.
  std::filesystem::path cacheDir;
};

void RegisterArenaScene(ArenaSceneSettings settings = {});

}  // namespace content
