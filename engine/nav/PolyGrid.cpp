/*
 * Builds a uniform grid in x and z that lists, for each cell, the ground polygons whose boxes
 * touch it, so that a point lookup reads one cell. Build collects the boxes from Detour's tiles,
 * sizes the grid around them and packs the lists into one array indexed by cellStart_. Find
 * filters a cell's entries from cheap to costly: flags, height range, outline, then detail
 * triangles for the height. Entries point into the mesh's tile data, so the grid must be rebuilt
 * when the mesh changes and must not be used after it is freed.
 */
#include "engine/nav/detail/PolyGrid.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct PolyBox {
  float minX, minZ, maxX, maxZ, minY, maxY;
};

PolyBox BoxOf(const dtMeshTile& tile, const dtPoly& poly, int polyIndex) {
  // The limits start inverted so that the first vertex replaces all of them.
  PolyBox b{1e30f, 1e30f, -1e30f, -1e30f, 1e30f, -1e30f};
  auto add = [&b](const float* v) {
    b.minX = std::min(b.minX, v[0]);
    b.maxX = std::max(b.maxX, v[0]);
    b.minY = std::min(b.minY, v[1]);
    b.maxY = std::max(b.maxY, v[1]);
    b.minZ = std::min(b.minZ, v[2]);
    b.maxZ = std::max(b.maxZ, v[2]);
  };
  for (int i = 0; i < poly.vertCount; ++i) add(&tile.verts[poly.verts[i] * 3]);
  // Detail vertices may rise above or sink below the outline on uneven ground.
  const dtPolyDetail& pd = tile.detailMeshes[polyIndex];
  for (unsigned int i = 0; i < pd.vertCount; ++i) add(&tile.detailVerts[(pd.vertBase + i) * 3]);
  return b;
}

// Detail triangles number the polygon's own corners first and its extra vertices after them. With
// 4 corners, index 2 is a corner and index 5 is the extra vertex at vertBase + 1.
const float* DetailVertex(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& pd, unsigned char k) {
  if (k < poly.vertCount) return &tile.verts[poly.verts[k] * 3];
  return &tile.detailVerts[(pd.vertBase + (k - poly.vertCount)) * 3];
}

}  // namespace

namespace {

// Keeps the grid to about a million cells, so width_ * height_ stays well inside an int.
constexpr float kMaxCellsPerSide = 1024;

}  // namespace

void PolyGrid::Build(const dtNavMesh& mesh, float cellSize) {
  cellSize_ = cellSize;
  entries_.clear();
  std::vector<std::pair<Entry, PolyBox>> polys;
  float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // Detour returns unused tile slots too; those have no header.
    if (!tile || !tile->header) continue;
    dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      // Off-mesh connections are links between two points, with no area to stand on and no detail
      // mesh for BoxOf to read.
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      PolyBox b = BoxOf(*tile, poly, i);
      polys.push_back({Entry{base | static_cast<dtPolyRef>(i), tile, &poly, b.minY, b.maxY}, b});
      minX = std::min(minX, b.minX);
      minZ = std::min(minZ, b.minZ);
      maxX = std::max(maxX, b.maxX);
      maxZ = std::max(maxZ, b.maxZ);
    }
  }
  // A width of 0 makes Find return before it touches any cell.
  if (polys.empty()) {
    width_ = height_ = 0;
    cellStart_.assign(1, 0);
    return;
  }
  originX_ = minX;
  originZ_ = minZ;
  // A mesh far larger than any arena still gets a grid of bounded size, with coarser cells.
  cellSize_ = std::max({cellSize_, (maxX - minX) / kMaxCellsPerSide, (maxZ - minZ) / kMaxCellsPerSide});
  width_ = std::max(1, static_cast<int>(std::ceil((maxX - minX) / cellSize_)));
  height_ = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / cellSize_)));
  auto cellRange = [&](const PolyBox& b, int& x0, int& z0, int& x1, int& z1) {
    // The far edge can land one past the last cell: a 10 m span in 2 m cells has 5 cells, and its
    // maximum divides to index 5, clamped to 4.
    x0 = std::clamp(static_cast<int>((b.minX - originX_) / cellSize_), 0, width_ - 1);
    x1 = std::clamp(static_cast<int>((b.maxX - originX_) / cellSize_), 0, width_ - 1);
    z0 = std::clamp(static_cast<int>((b.minZ - originZ_) / cellSize_), 0, height_ - 1);
    z1 = std::clamp(static_cast<int>((b.maxZ - originZ_) / cellSize_), 0, height_ - 1);
  };
  // Two passes (count, then fill) keep every cell's entries in one contiguous run.
  std::vector<int> counts(static_cast<size_t>(width_ * height_), 0);
  for (const auto& [entry, box] : polys) {
    int x0, z0, x1, z1;
    cellRange(box, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++counts[static_cast<size_t>(z * width_ + x)];
  }
  cellStart_.assign(counts.size() + 1, 0);
  // Running totals: counts of 2, 0 and 3 give offsets 0, 2, 2, 5. Cell c owns the entries from its
  // offset up to the next, and an empty cell has two equal offsets.
  for (size_t c = 0; c < counts.size(); ++c) cellStart_[c + 1] = cellStart_[c] + counts[c];
  entries_.resize(static_cast<size_t>(cellStart_.back()));
  // Write cursors, one per cell, copied so that cellStart_ keeps the run starts; the final offset
  // is only an end and needs none.
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (const auto& [entry, box] : polys) {
    int x0, z0, x1, z1;
    cellRange(box, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) entries_[static_cast<size_t>(fill[static_cast<size_t>(z * width_ + x)]++)] = entry;
  }
}

// The first entry that passes is returned, not the nearest in height, so yTolerance has to be
// small enough to tell stacked floors apart.
dtPolyRef PolyGrid::Find(const float* pos, float yTolerance, unsigned short includeFlags, float* height) const {
  if (width_ == 0) return 0;
  float fx = (pos[0] - originX_) / cellSize_, fz = (pos[2] - originZ_) / cellSize_;
  // Written as a negated test so that a NaN coordinate also returns 0 instead of reaching the
  // integer casts.
  if (!(fx >= 0 && fz >= 0 && fx < static_cast<float>(width_) && fz < static_cast<float>(height_))) return 0;
  size_t cell = static_cast<size_t>(static_cast<int>(fz) * width_ + static_cast<int>(fx));
  for (int e = cellStart_[cell]; e < cellStart_[cell + 1]; ++e) {
    const Entry& entry = entries_[static_cast<size_t>(e)];
    if ((entry.poly->flags & includeFlags) == 0) continue;
    if (pos[1] < entry.minY - yTolerance || pos[1] > entry.maxY + yTolerance) continue;
    const dtPoly& poly = *entry.poly;
    // Detour's test wants the corners side by side, while the polygon only holds indices into the
    // tile's vertices.
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly.vertCount; ++i) dtVcopy(&verts[i * 3], &entry.tile->verts[poly.verts[i] * 3]);
    if (!dtPointInPolygon(pos, verts, poly.vertCount)) continue;
    // Equal limits mean that every outline and detail vertex lies at one height, so the triangles
    // need no look.
    if (entry.minY == entry.maxY) {
      *height = entry.minY;
      return entry.ref;
    }
    // Detail meshes run parallel to the polygons, so the pointer's offset in the tile is the index
    // of both.
    const dtPolyDetail& pd = entry.tile->detailMeshes[&poly - entry.tile->polys];
    for (unsigned int j = 0; j < pd.triCount; ++j) {
      // Four bytes per triangle: three corner indices, then edge flags.
      const unsigned char* t = &entry.tile->detailTris[(pd.triBase + j) * 4];
      float h;
      if (dtClosestHeightPointTriangle(pos, DetailVertex(*entry.tile, poly, pd, t[0]),
                                       DetailVertex(*entry.tile, poly, pd, t[1]),
                                       DetailVertex(*entry.tile, poly, pd, t[2]), h)) {
        *height = h;
        return entry.ref;
      }
    }
    // On the outline but between detail triangles by rounding: the outline's mean height will do.
    *height = (entry.minY + entry.maxY) * 0.5f;
    return entry.ref;
  }
  // The caller's height is left unwritten here.
  return 0;
}

}  // namespace engine
