/*
 * Fingerprints the build inputs and uses that 64-bit key to decide whether a saved tile can stand
 * in for a new build. LoadOrBuild computes the key, asks ReadCache for matching bytes and hands
 * them to NavMesh::FromData; when either step yields nothing it runs NavMeshBuilder, and only a
 * result that FromData accepts goes back to disk through WriteCache. The file is one Header
 * followed by the raw tile bytes, and the same Fnv1a hash serves both the key and the checksum of
 * those bytes.
 */
#include "engine/nav/NavMeshCache.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'T', 'N', 'A', 'V'};
// Raise whenever the builder's output for the same input changes, so old files are rebuilt.
constexpr uint32_t kBuilderVersion = 2;

// 64-bit FNV-1a: each byte is XORed in before the multiplication, so the result depends on byte
// order, and successive calls continue one running hash.
class Fnv1a {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  // Hashes the object's own bytes, so T must have no padding and no pointers; structs and vectors
  // are therefore passed one scalar at a time. 0.0 and -0.0 hash differently, which costs no more
  // than a rebuild.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Vec(Vector3 v) {
    Value(v.x);
    Value(v.y);
    Value(v.z);
  }
  uint64_t hash() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// Copied to and from the file as raw memory, so the field order and sizes are the file format.
struct Header {
  char magic[4];
  uint32_t version;
  uint64_t key;
  uint64_t size;
  uint64_t checksum;
};

uint64_t Checksum(const std::vector<unsigned char>& data) {
  Fnv1a h;
  h.Bytes(data.data(), data.size());
  return h.hash();
}

// The cached tile data, or empty when the file is missing, stale or damaged (`damaged` says which).
std::vector<unsigned char> ReadCache(const std::filesystem::path& file, uint64_t key, bool& damaged) {
  std::error_code ec;
  // Something other than a regular file at this path, such as a directory, counts as damaged; a
  // missing file leaves the flag false, so a first start gives no warning.
  damaged = std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec);
  if (damaged) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0);
  // An empty file, or a tellg that failed with -1, gives an empty buffer, which the size test
  // below reports as damaged.
  std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  Header h;
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
      bytes.size() < sizeof h) {
    damaged = true;
    return {};
  }
  std::memcpy(&h, bytes.data(), sizeof h);
  // The size must match exactly, so a truncated file and one with trailing bytes are both refused.
  // The subtraction cannot wrap, because shorter files have already returned.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.size != bytes.size() - sizeof h) {
    damaged = true;
    return {};
  }
  // Another version or key means stale, not damaged: the caller rebuilds without a warning, and
  // the checksum is not computed.
  if (h.version != kBuilderVersion || h.key != key) return {};
  std::vector<unsigned char> data(bytes.begin() + sizeof h, bytes.end());
  if (Checksum(data) != h.checksum) {
    damaged = true;
    return {};
  }
  return data;
}

void WriteCache(const std::filesystem::path& file, uint64_t key, const std::vector<unsigned char>& data) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kBuilderVersion;
  h.key = key;
  h.size = data.size();
  h.checksum = Checksum(data);
  std::error_code ec;
  // The error is not examined here: if the directory is really missing, opening the temporary file
  // fails and is reported below.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and renamed over the old file, so a crash mid-write never leaves a torn cache.
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename, since some platforms refuse to rename
    // an open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers those as
    // well as the flush.
    if (!out.flush()) {
      Log::Warning("nav", "cannot write the navigation mesh cache " + temp.string());
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    Log::Warning("nav", "cannot replace the navigation mesh cache " + file.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
  }
}

}  // namespace

// Each array is preceded by its length, so values cannot shift from one array to the next and
// still feed the same bytes. A field added to the source or settings that affects the mesh must be
// hashed here too, or a change to it would go on loading the old file.
uint64_t NavMeshCache::Key(const NavMeshSource& src, const NavMeshSettings& s) {
  Fnv1a h;
  h.Value(kBuilderVersion);
  h.Value(src.vertices.size());
  for (Vector3 v : src.vertices) h.Vec(v);
  h.Value(src.indices.size());
  for (int i : src.indices) h.Value(i);
  h.Value(src.groundArea);
  h.Value(src.obstacles.size());
  for (const NavMeshObstacle& o : src.obstacles) {
    h.Vec(o.center);
    h.Vec(o.size);
    h.Value(o.yaw);
  }
  h.Value(src.volumes.size());
  for (const NavMeshVolume& v : src.volumes) {
    h.Value(v.outline.size());
    for (Vector2 p : v.outline) {
      h.Value(p.x);
      h.Value(p.y);
    }
    h.Value(v.minY);
    h.Value(v.maxY);
    h.Value(v.area);
  }
  for (float f :
       {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope, s.regionMinSize,
        s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
    h.Value(f);
  h.Value(s.vertsPerPoly);
  return h.hash();
}

NavMeshLoad NavMeshCache::LoadOrBuild(const NavMeshSource& source, const NavMeshSettings& settings,
                                      const std::filesystem::path& cacheFile) {
  NavMeshLoad result;
  uint64_t key = Key(source, settings);
  if (!cacheFile.empty()) {
    bool damaged = false;
    std::vector<unsigned char> cached = ReadCache(cacheFile, key, damaged);
    if (damaged) Log::Warning("nav", "the navigation mesh cache " + cacheFile.string() + " is damaged; rebuilding");
    if (!cached.empty()) {
      // Kept apart from result.error, so a rejected cache leaves no error behind when the rebuild
      // succeeds.
      std::string error;
      result.mesh = NavMesh::FromData(std::move(cached), error);
      if (result.mesh) {
        result.fromCache = true;
        return result;
      }
      Log::Warning("nav",
                   "the navigation mesh cache " + cacheFile.string() + " is unusable (" + error + "); rebuilding");
    }
  }
  auto began = std::chrono::steady_clock::now();
  std::vector<unsigned char> data = NavMeshBuilder::Build(source, settings, result.error);
  if (data.empty()) {
    Log::Error("nav", "cannot build the navigation mesh: " + result.error);
    return result;
  }
  // Detour writes into the buffer it is given, so the cache is written from an untouched copy.
  std::vector<unsigned char> pristine = data;
  result.mesh = NavMesh::FromData(std::move(data), result.error);
  if (!result.mesh) {
    Log::Error("nav", "the built navigation mesh is unusable: " + result.error);
    return result;
  }
  if (!cacheFile.empty()) WriteCache(cacheFile, key, pristine);
  // The time covers the build, the mesh creation and the cache write, but not the earlier attempt
  // to read the cache.
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  Log::Info("nav", "navigation mesh built: " + std::to_string(result.mesh->polygonCount()) + " polygons in " +
                       std::to_string(static_cast<int>(ms)) + " ms");
  return result;
}

}  // namespace engine
