/*
 * Turns tile bytes into a Detour mesh and answers position and reachability questions on it.
 * FromData checks the bytes, hands them to Detour, then numbers the polygons of all tiles in one
 * run and fills a lookup grid. Queries translate an area mask into a Detour filter and try the
 * grid before Detour's own nearest-polygon search. Reachability compares the numbers of connected
 * pieces, which are flooded once per mask and then kept, as the triangulation is.
 */
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourCommon.h>

#include <cmath>
#include <cstring>
#include <deque>

#include "engine/nav/NavTileCheck.h"
#include "engine/nav/detail/NavMeshImpl.h"

namespace engine {

namespace {

// m; a grid cell this size holds a handful of the arena's polygons.
constexpr float kGridCellSize = 4.0f;
// m; a point this close above or below a polygon counts as standing on it.
constexpr float kOnMeshTolerance = 0.05f;

// The slot is created on first use, so it does not depend on the order in which globals are
// initialised.
std::shared_ptr<NavMesh>& ActiveSlot() {
  static std::shared_ptr<NavMesh> active;
  return active;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter filter;
  // Detour flags are 16 bits wide, so only the low half of the mask counts: kAllAreas (-1) becomes
  // 0xffff, and a mask for area 3 alone is 8. A polygon passes when it shares a bit with the mask.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::FromData(std::vector<unsigned char> data, std::string& error) {
  if (!CheckTileData(data, error)) return nullptr;
  std::shared_ptr<NavMesh> result(new NavMesh());
  Impl& impl = *result->impl_;
  // Detour is given no ownership (flags 0) and keeps pointing into these bytes, so they must sit
  // in their final place before init and live as long as the mesh.
  impl.data = std::move(data);
  impl.mesh.reset(dtAllocNavMesh());
  if (!impl.mesh || dtStatusFailed(impl.mesh->init(impl.data.data(), static_cast<int>(impl.data.size()), 0))) {
    error = "Detour refused the navigation mesh data";
    return nullptr;
  }
  impl.query = impl.NewQuery(64);
  if (!impl.query) {
    error = "out of memory for navigation queries";
    return nullptr;
  }
  const dtNavMesh& mesh = *impl.mesh;
  bool first = true;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    // Pushed for empty tiles too, so that tileBase can be indexed by tile number. If tile 0 has 10
    // polygons, tile 1 starts at 10 and its polygon 3 has flat index 13.
    impl.tileBase.push_back(impl.polygonCount);
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    impl.polygonCount += tile->header->polyCount;
    Bounds b = Bounds::FromMinMax({tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]},
                                  {tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]});
    // The first tile's box replaces the default bounds, so the default cannot stretch the result.
    if (first) {
      impl.bounds = b;
    } else {
      impl.bounds.Encapsulate(b);
    }
    first = false;
  }
  impl.grid.Build(mesh, kGridCellSize);
  return result;
}

std::shared_ptr<NavMesh> NavMesh::Active() { return ActiveSlot(); }
void NavMesh::SetActive(std::shared_ptr<NavMesh> mesh) { ActiveSlot() = std::move(mesh); }

int NavMesh::polygonCount() const { return impl_->polygonCount; }
Bounds NavMesh::bounds() const { return impl_->bounds; }

const NavMeshTriangulation& NavMesh::CalculateTriangulation() const {
  if (impl_->triangulation) return *impl_->triangulation;
  NavMeshTriangulation& out = impl_->triangulation.emplace();
  const dtNavMesh& mesh = *impl_->mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    // Each tile adds its polygon vertices and then its detail vertices; the two bases turn
    // tile-local indices into positions in the shared list.
    int base = static_cast<int>(out.vertices.size());
    for (int i = 0; i < tile->header->vertCount; ++i) {
      const float* v = &tile->verts[i * 3];
      out.vertices.push_back({v[0], v[1], v[2]});
    }
    int detailBase = static_cast<int>(out.vertices.size());
    for (int i = 0; i < tile->header->detailVertCount; ++i) {
      const float* v = &tile->detailVerts[i * 3];
      out.vertices.push_back({v[0], v[1], v[2]});
    }
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      const dtPolyDetail& pd = tile->detailMeshes[i];
      for (unsigned int j = 0; j < pd.triCount; ++j) {
        // A detail triangle takes four bytes: three corner indices and one of edge flags, which is
        // skipped.
        const unsigned char* tri = &tile->detailTris[(pd.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          int local = tri[k];
          // Corners below vertCount are the polygon's own; higher ones are extra detail vertices.
          // In a polygon of 4 vertices, corner 5 is the detail vertex at vertBase + 1.
          out.indices.push_back(local < poly.vertCount
                                    ? base + poly.verts[local]
                                    : detailBase + static_cast<int>(pd.vertBase) + (local - poly.vertCount));
        }
        out.areas.push_back(poly.getArea());
      }
    }
  }
  return out;
}

bool NavMesh::SamplePosition(Vector3 pos, float maxDistance, int areaMask, Vector3& nearest) const {
  // Written as a negated comparison so that a NaN distance is refused too.
  if (!Finite(pos) || !(maxDistance >= 0)) return false;
  dtQueryFilter filter = FilterFor(areaMask);
  float p[3] = {pos.x, pos.y, pos.z};
  float height;
  if (impl_->grid.Find(p, kOnMeshTolerance, filter.getIncludeFlags(), &height)) {
    nearest = {pos.x, height, pos.z};
    return std::fabs(pos.y - height) <= maxDistance;
  }
  float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float found[3];
  if (dtStatusFailed(impl_->query->findNearestPoly(p, extents, &filter, &ref, found)) || !ref) return false;
  Vector3 candidate{found[0], found[1], found[2]};
  // The search covers a box, whose corners lie farther off than maxDistance: with 2 m, a point 1.9
  // m away on both x and z is in the box but about 2.7 m distant.
  if (Vector3::Distance(candidate, pos) > maxDistance) return false;
  nearest = candidate;
  return true;
}

bool NavMesh::IsReachable(Vector3 from, Vector3 to, int areaMask) const {
  if (!Finite(from) || !Finite(to)) return false;
  dtQueryFilter filter = FilterFor(areaMask);
  float extents[3] = {locateExtents.x, locateExtents.y, locateExtents.z};
  float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z}, ignored[3];
  dtPolyRef refA = impl_->Locate(*impl_->query, a, extents, filter, true, ignored);
  dtPolyRef refB = impl_->Locate(*impl_->query, b, extents, filter, true, ignored);
  if (!refA || !refB) return false;
  const std::vector<int>& components = impl_->ComponentsFor(areaMask);
  int ca = components[static_cast<size_t>(impl_->FlatIndex(refA))];
  // The test for ca >= 0 keeps two polygons outside the mask, both numbered -1, from counting as
  // connected.
  return ca >= 0 && ca == components[static_cast<size_t>(impl_->FlatIndex(refB))];
}

DetourQueryPtr NavMesh::Impl::NewQuery(int maxNodes) const {
  DetourQueryPtr q(dtAllocNavMeshQuery());
  if (!q || dtStatusFailed(q->init(mesh.get(), maxNodes))) return nullptr;
  return q;
}

// Needs a valid, non-zero reference; the salt part is ignored.
int NavMesh::Impl::FlatIndex(dtPolyRef ref) const {
  unsigned int salt, tile, poly;
  mesh->decodePolyId(ref, salt, tile, poly);
  return tileBase[tile] + static_cast<int>(poly);
}

// Numbers the connected pieces of ground admitted by the mask, one entry per flat index, with -1
// for polygons not admitted. The result is kept per mask, so later calls only look it up.
const std::vector<int>& NavMesh::Impl::ComponentsFor(int areaMask) const {
  auto found = components.find(areaMask);
  if (found != components.end()) return found->second;
  std::vector<int>& comp = components[areaMask];
  comp.assign(static_cast<size_t>(polygonCount), -1);
  unsigned short include = static_cast<unsigned short>(areaMask & 0xffff);
  auto admits = [include](const dtPoly& p) { return p.getType() == DT_POLYTYPE_GROUND && (p.flags & include); };
  int next = 0;
  std::deque<dtPolyRef> open;
  const dtNavMesh& nav = *mesh;
  for (int t = 0; t < nav.getMaxTiles(); ++t) {
    const dtMeshTile* tile = nav.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      if (!admits(tile->polys[i]) || comp[static_cast<size_t>(tileBase[t] + i)] >= 0) continue;
      // Flood one connected piece over the polygons' links.
      comp[static_cast<size_t>(tileBase[t] + i)] = next;
      open.push_back(nav.getPolyRefBase(tile) | static_cast<dtPolyRef>(i));
      while (!open.empty()) {
        const dtMeshTile* ct;
        const dtPoly* cp;
        nav.getTileAndPolyByRefUnsafe(open.front(), &ct, &cp);
        open.pop_front();
        for (unsigned int k = cp->firstLink; k != DT_NULL_LINK; k = ct->links[k].next) {
          dtPolyRef nref = ct->links[k].ref;
          const dtMeshTile* nt;
          const dtPoly* np;
          nav.getTileAndPolyByRefUnsafe(nref, &nt, &np);
          int& c = comp[static_cast<size_t>(FlatIndex(nref))];
          if (c >= 0 || !admits(*np)) continue;
          // Numbered when queued, not when taken out, so a polygon with several neighbours in the
          // piece enters the queue once.
          c = next;
          open.push_back(nref);
        }
      }
      ++next;
    }
  }
  return comp;
}

// Returns 0 when no admitted polygon lies within extents, and nearest is then not to be used. A
// grid hit keeps x and z and changes only the height, with extents[1] as the vertical tolerance.
dtPolyRef NavMesh::Impl::Locate(const dtNavMeshQuery& q, const float* pos, const float* extents,
                                const dtQueryFilter& filter, bool useGrid, float* nearest) const {
  if (useGrid) {
    float height;
    if (dtPolyRef ref = grid.Find(pos, extents[1], filter.getIncludeFlags(), &height)) {
      dtVset(nearest, pos[0], height, pos[2]);
      return ref;
    }
  }
  dtPolyRef ref = 0;
  if (dtStatusFailed(q.findNearestPoly(pos, extents, &filter, &ref, nearest))) return 0;
  return ref;
}

}  // namespace engine
