#include "engine/nav/NavTileCheck.h"

#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// m; how far a point may lie outside the tile's bounds before the tile is refused.
constexpr float kBoundsSlack = 1.0f;
// m; no arena is larger than this along any axis.
constexpr float kMaxExtent = 100000.0f;
// m; nor narrower than this across the ground. Detour takes a lone tile's size from its bounds and
// walks every tile a query box touches, so a hair-wide tile makes each query walk millions.
constexpr float kMinGroundExtent = 1.0f;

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
      !(h.bmin[2] <= h.bmax[2]) || !std::isfinite(h.bvQuantFactor) || !(h.bvQuantFactor > 0) ||
      h.bmax[0] - h.bmin[0] > kMaxExtent || h.bmax[0] - h.bmin[0] < kMinGroundExtent ||
      h.bmax[2] - h.bmin[2] < kMinGroundExtent || h.bmax[1] - h.bmin[1] > kMaxExtent ||
      h.bmax[2] - h.bmin[2] > kMaxExtent)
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
  // Every point lies within the tile's bounds (give or take a little: detail points are sampled
  // heights), so whatever is sized from the points is sized from the bounds. NaN fails too.
  auto inside = [&](size_t start, int count) {
    for (int v = 0; v < count; ++v) {
      for (size_t axis = 0; axis < 3; ++axis) {
        float c = tile.At<float>(start, size_t(v) * 3 + axis);
        float slack = kBoundsSlack + (h.bmax[axis] - h.bmin[axis]) * 0.01f;
        if (!(c >= h.bmin[axis] - slack && c <= h.bmax[axis] + slack)) return false;
      }
    }
    return true;
  };
  if (!inside(verts, h.vertCount)) return Fail(error, "has a vertex outside its bounds");
  if (!inside(detailVerts, h.detailVertCount)) return Fail(error, "has a detail vertex outside its bounds");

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
    // Detour measures a point off the polygon against the detail mesh's boundary edges and takes
    // the nearest it found, so there must be one; and three distinct corners per triangle.
    bool boundary = false;
    for (unsigned t = 0; t < detail.triCount; ++t) {
      unsigned char corner[4];
      for (size_t c = 0; c < 4; ++c)
        corner[c] = tile.At<unsigned char>(detailTris, (size_t{detail.triBase} + t) * 4 + c);
      for (size_t c = 0; c < 3; ++c)
        if (corner[c] >= poly.vertCount + detail.vertCount)
          return Fail(error, "has a detail triangle outside its mesh");
      if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2])
        return Fail(error, "has a detail triangle without three corners");
      for (int edge = 0; edge < 3; ++edge)
        boundary = boundary || (dtGetDetailTriEdgeFlags(corner[3], edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
    }
    if (!boundary) return Fail(error, "has a detail mesh without a boundary edge");
  }

  // Detour walks from polygon to polygon across shared edges and trusts the walk to move on: each
  // polygon must be convex with one winding, and a neighbour must share the edge back.
  auto vertex = [&](int index, size_t axis) { return tile.At<float>(verts, size_t(index) * 3 + axis); };
  for (int i = 0; i < h.polyCount; ++i) {
    const auto poly = tile.At<dtPoly>(polys, static_cast<size_t>(i));
    const int n = poly.vertCount;
    for (int k = 0; k < n; ++k) {
      int a = poly.verts[k], b = poly.verts[(k + 1) % n], c = poly.verts[(k + 2) % n];
      float cross = (vertex(b, 0) - vertex(a, 0)) * (vertex(c, 2) - vertex(a, 2)) -
                    (vertex(c, 0) - vertex(a, 0)) * (vertex(b, 2) - vertex(a, 2));
      if (!(cross <= 0)) return Fail(error, "has a polygon that is not convex");
      if (poly.neis[k] == 0 || (poly.neis[k] & DT_EXT_LINK)) continue;
      const auto other = tile.At<dtPoly>(polys, size_t(poly.neis[k] - 1));
      bool sharesBack = false;
      for (int m = 0; m < other.vertCount && !sharesBack; ++m) {
        sharesBack = other.neis[m] == i + 1 && other.verts[m] == b && other.verts[(m + 1) % other.vertCount] == a;
      }
      if (!sharesBack) return Fail(error, "has a polygon whose neighbour does not share the edge back");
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
