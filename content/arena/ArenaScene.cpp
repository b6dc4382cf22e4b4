#include "content/arena/ArenaScene.h"

#include <memory>
#include <string>

#include "content/arena/ArenaBuilder.h"
#include "content/arena/ArenaLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"

namespace content {

namespace {

// Reads Linux's link to the running binary; if that fails, the path comes back empty.
std::filesystem::path NextToExecutable() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path() / "assets" / "arena" / "arena.json";
}

// One cache file per arena: a run in another arena must not throw away this one's mesh.
std::filesystem::path CacheName(const std::filesystem::path& dataFile) { return dataFile.stem().string() + ".navmesh"; }

std::shared_ptr<engine::NavMesh> MeshFor(const ArenaData& data, const std::filesystem::path& dataFile,
                                         const std::filesystem::path& cacheDir) {
  auto load = engine::NavMeshCache::LoadOrBuild(data.NavSource(), data.nav,
                                                cacheDir.empty() ? cacheDir : cacheDir / CacheName(dataFile));
  return load.mesh;
}

}  // namespace

void RegisterArenaScene(ArenaSceneSettings settings) {
  if (settings.dataFile.empty()) settings.dataFile = NextToExecutable();
  engine::SceneManager::RegisterScene(kArenaScene, [settings] {
    std::string error;
    std::optional<ArenaData> data = ArenaLoader::LoadFile(settings.dataFile, error);
    if (!data) {
      // The scene still loads (empty), so a match without its arena runs on instead of stopping.
      engine::Log::Error("data", "the arena is missing: " + error);
      engine::SceneObject::Create("Arena");
      return;
    }
    ArenaBuilder::Build(*data, MeshFor(*data, settings.dataFile, settings.cacheDir));
  });
}

}  // namespace content
