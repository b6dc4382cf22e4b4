#include "engine/nav/NavTileCheck.h"

#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

bool Finite(const float* v, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// The tile's arrays in Detour's order, each copied out (the buffer need not be aligned for them).
class TileReader {
 public:
  explicit TileReader(const std::vector<unsigned char>& data) : data_(data) {}

  template <class T>
  T At(size_t arrayStart, size_t index) const {
    T value;
    std::memcpy(&value, data_.data() + arrayStart + sizeof(T) * index, sizeof value);
    return value;
  }

 private:
  const std::vector<unsigned char>& data_;
};

bool Fail(std::string& error, const std::string& what) {
  error = "navigation mesh data " + what;
  return false;
}

}  // namespace

bool CheckTileData(const std::vector<unsigned char>& data, std::string& error) {
  if (data.size() < sizeof(dtMeshHeader)) return Fail(error, "is truncated");
  dtMeshHeader h;
  std::memcpy(&h, data.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return Fail(error, "has the wrong format or version");
  // Our builder makes no off-mesh links; Detour also writes links[maxLinkCount - 1] unconditionally.
  if (h.vertCount < 3 || h.polyCount <= 0 || h.maxLinkCount <= 0 || h.detailMeshCount != h.polyCount ||
      h.detailVertCount < 0 || h.detailTriCount < h.polyCount || h.bvNodeCount < 0 || h.offMeshConCount != 0 ||
      h.offMeshBase != h.polyCount)
    return Fail(error, "has impossible counts");
  if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !(h.bmin[0] <= h.bmax[0]) || !(h.bmin[1] <= h.bmax[1]) ||
      !(h.bmin[2] <= h.bmax[2]) || !std::isfinite(h.bvQuantFactor) || !(h.bvQuantFactor > 0))
    return Fail(error, "has impossible bounds");

  auto n = [](int count, size_t size) { return Align4(size * static_cast<size_t>(count)); };
  const size_t verts = Align4(sizeof(dtMeshHeader));
  const size_t polys = verts + n(h.vertCount, sizeof(float) * 3);
  const size_t links = polys + n(h.polyCount, sizeof(dtPoly));
  const size_t details = links + n(h.maxLinkCount, sizeof(dtLink));
  const size_t detailVerts = details + n(h.detailMeshCount, sizeof(dtPolyDetail));
  const size_t detailTris = detailVerts + n(h.detailVertCount, sizeof(float) * 3);
  const size_t bvNodes = detailTris + n(h.detailTriCount, 4);
  const size_t end = bvNodes + n(h.bvNodeCount, sizeof(dtBVNode)) + n(h.offMeshConCount, sizeof(dtOffMeshConnection));
  if (end != data.size()) return Fail(error, "does not match its header");

  TileReader tile(data);
  for (int i = 0; i < 3 * h.vertCount; ++i)
    if (!std::isfinite(tile.At<float>(verts, static_cast<size_t>(i))))
      return Fail(error, "has a vertex that is not a number");
  for (int i = 0; i < 3 * h.detailVertCount; ++i)
    if (!std::isfinite(tile.At<float>(detailVerts, static_cast<size_t>(i))))
      return Fail(error, "has a detail vertex that is not a number");

  for (int i = 0; i < h.polyCount; ++i) {
    const auto poly = tile.At<dtPoly>(polys, static_cast<size_t>(i));
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
      return Fail(error, "has a broken polygon");
    for (int k = 0; k < poly.vertCount; ++k) {
      if (poly.verts[k] >= h.vertCount) return Fail(error, "has a polygon corner outside the vertices");
      if (!(poly.neis[k] & DT_EXT_LINK) && poly.neis[k] > h.polyCount)
        return Fail(error, "has a polygon neighbour outside the polygons");
    }
    // Sums in 64 bits: a base near the top of its range must not wrap round to a small index.
    const auto detail = tile.At<dtPolyDetail>(details, static_cast<size_t>(i));
    if (detail.triCount == 0 ||
        uint64_t{detail.vertBase} + detail.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
        uint64_t{detail.triBase} + detail.triCount > static_cast<uint64_t>(h.detailTriCount))
      return Fail(error, "has a broken detail mesh");
    for (unsigned t = 0; t < detail.triCount; ++t) {
      for (size_t corner = 0; corner < 3; ++corner) {
        auto index = tile.At<unsigned char>(detailTris, (size_t{detail.triBase} + t) * 4 + corner);
        if (index >= poly.vertCount + detail.vertCount) return Fail(error, "has a detail triangle outside its mesh");
      }
    }
  }

  // A leaf names a polygon; an inner node's escape jumps forward and stays inside the tree.
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const auto node = tile.At<dtBVNode>(bvNodes, static_cast<size_t>(i));
    bool ok = node.i >= 0 ? node.i < h.polyCount : node.i >= -(h.bvNodeCount - i);
    if (!ok) return Fail(error, "has a broken search tree");
  }
  return true;
}

}  // namespace engine
