/*
 * Makes Detour tile bytes in two ways. Build voxelises triangle ground with Recast, cuts out
 * obstacles, keeps the agent's radius from edges, paints area volumes and traces what is left into
 * polygons. FromPolygons skips Recast and takes ready polygons, finding their neighbours through
 * shared edges. Both check their input first, give each polygon a flag bit derived from its area
 * code, and end in TileData; an empty result means failure, with the reason in error.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/nav/NavArea.h"

namespace engine {

namespace {

// Keeps Recast's first error message so a failed build can say why.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Later errors are often consequences of the first, so only the first is stored. The length is
    // passed on because the message comes as pointer and size.
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
  }
};

// Recast objects come from Recast's own allocator and must go back through the matching free
// function, not delete. One overload per type lets a single deleter serve all the smart pointers,
// so every early return in Build releases what was made.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns the reason for refusal, or an empty string when all is well. The comparisons are
// negated, as in !(x > 0), so that NaN fails them as well.
std::string CheckSettings(const NavMeshSettings& s) {
  if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "cell size and height must be > 0";
  // Recast needs at least three cells of headroom: with a cell height of 0.2 the agent must be 0.6
  // or taller.
  if (!(s.agentHeight >= s.cellHeight * 3)) return "agent height must be at least three cell heights";
  if (!(s.agentRadius >= 0) || !(s.agentMaxClimb >= 0)) return "agent radius and climb must be >= 0";
  if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope <= 90)) return "agent slope must be 0..90 degrees";
  if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON) return "vertices per polygon must be 3..6";
  if (!(s.regionMinSize >= 0) || !(s.regionMergeSize >= 0) || !(s.edgeMaxLength >= 0) || !(s.edgeMaxError >= 0.1f) ||
      !(s.detailSampleDistance >= 0) || !(s.detailSampleMaxError >= 0))
    return "a region, edge or detail setting is out of range";
  return {};
}

// Build indexes vertices without further tests, so index ranges and finite coordinates have to be
// settled here.
std::string CheckSource(const NavMeshSource& src) {
  if (src.vertices.empty() || src.indices.empty() || src.indices.size() % 3 != 0)
    return "the ground has no triangles (or an index count that is not a multiple of 3)";
  for (Vector3 v : src.vertices)
    if (!Finite(v)) return "a ground vertex is not a finite number";
  for (int i : src.indices)
    if (i < 0 || static_cast<size_t>(i) >= src.vertices.size()) return "a ground index is out of range";
  if (!NavArea::IsWalkableCode(src.groundArea)) return "the ground area code must be 1..15";
  for (const NavMeshObstacle& o : src.obstacles)
    if (!Finite(o.center) || !Finite(o.size) || !(o.size.x > 0 && o.size.y > 0 && o.size.z > 0) ||
        !std::isfinite(o.yaw))
      return "an obstacle has a bad centre, size or yaw";
  for (const NavMeshVolume& v : src.volumes) {
    // Unlike the ground, a volume may use code 0, which makes the ground inside it unwalkable.
    if (v.outline.size() < 3 || v.area < 0 || v.area > NavArea::kMaxCode || !(v.maxY >= v.minY))
      return "an area volume needs 3 or more corners, minY <= maxY and an area code 0..15";
    for (Vector2 p : v.outline)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "an area volume corner is not a finite number";
  }
  return {};
}

// Gives the area code to the open cells inside an upright prism. The outline's y is world z, and
// the outline must be convex, since Recast's marking function tests for a convex polygon. Spans
// outside minY..maxY keep their area.
void MarkPrism(rcContext& ctx, const std::vector<Vector2>& outline, float minY, float maxY, unsigned char area,
               rcCompactHeightfield& chf) {
  std::vector<float> verts;
  for (Vector2 p : outline) verts.insert(verts.end(), {p.x, minY, p.y});
  rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(outline.size()), minY, maxY, area, chf);
}

// The corners run around the rectangle in order, so they form a convex outline for MarkPrism. A 4
// by 2 box turned by 90 degrees covers 2 along x and 4 along z: its corner (-2, -1) lands at (-1,
// 2) from the centre.
std::vector<Vector2> Footprint(const NavMeshObstacle& o) {
  float c = std::cos(o.yaw * 3.14159265f / 180.0f), s = std::sin(o.yaw * 3.14159265f / 180.0f);
  float hx = o.size.x * 0.5f, hz = o.size.z * 0.5f;
  std::vector<Vector2> corners;
  for (auto [lx, lz] : {std::pair{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}}) {
    // Yaw turns +z towards +x, as a rotation about the up axis does.
    corners.push_back({o.center.x + lx * c + lz * s, o.center.z - lx * s + lz * c});
  }
  return corners;
}

// Takes over a buffer allocated by Detour: the bytes are copied and the original is released with
// dtFree, so the caller must not touch data afterwards.
std::vector<unsigned char> ToVector(unsigned char* data, int size) {
  std::vector<unsigned char> out(data, data + size);
  dtFree(data);
  return out;
}

// Detour's tile bytes for the filled-in parameters, or nothing with the reason in `error`.
std::vector<unsigned char> TileData(dtNavMeshCreateParams& params, std::string& error) {
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "Detour cannot make tile data from the polygons";
    return {};
  }
  return ToVector(data, size);
}

}  // namespace

std::vector<unsigned char> NavMeshBuilder::Build(const NavMeshSource& src, const NavMeshSettings& s,
                                                 std::string& error) {
  error = CheckSettings(s);
  // The source is examined only when the settings pass, so error holds the first reason found.
  if (error.empty()) error = CheckSource(src);
  if (!error.empty()) return {};

  std::vector<float> verts;
  for (Vector3 v : src.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  const int nv = static_cast<int>(src.vertices.size());
  const int nt = static_cast<int>(src.indices.size() / 3);
  // Ground is walked on from above whichever way it was wound; Recast judges the slope by the normal.
  std::vector<int> tris = src.indices;
  for (size_t t = 0; t < tris.size(); t += 3) {
    Vector3 a = src.vertices[static_cast<size_t>(tris[t])], b = src.vertices[static_cast<size_t>(tris[t + 1])],
            c = src.vertices[static_cast<size_t>(tris[t + 2])];
    // A downward normal means the triangle is wound the other way, and swapping two corners turns
    // it over. For (0,0,0), (1,0,0), (0,0,1) the cross product is (0,-1,0), so the last two are
    // swapped. Without this the slope test would reject flat ground.
    if (Vector3::Cross(b - a, c - a).y < 0) std::swap(tris[t + 1], tris[t + 2]);
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Sizes become whole cells, rounded to the strict side: height and radius up, climb down. With
  // cells 0.2 high, a height of 1.7 needs 9 cells and a climb of 0.5 allows 2; with cells 0.3
  // wide, a radius of 0.5 keeps 2 cells away.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The setting is the side of a square in cells, while Recast wants an area, so 8 becomes 64
  // cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = s.vertsPerPoly;
  // Sample distances below 0.9 cells become 0, which turns off height sampling inside polygons;
  // others are scaled to world units, so 6 at a cell size of 0.3 gives 1.8.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  // Room above the ground for the agent, so clearance over the highest floor is measurable.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The product is taken in 64 bits because two valid ints can overflow 32: 50000 by 50000 is 2.5
  // billion. A grid of 4000 by 4000 is the largest square accepted.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > 16'000'000) {
    error = "the ground is empty or too large for the cell size";
    return {};
  }

  BuildContext ctx;
  // Joins the failed step with Recast's first message, if there was one, and returns the empty
  // result, so each step below can fail in one line.
  auto fail = [&](const char* step) {
    error = std::string(step) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError);
    return std::vector<unsigned char>{};
  };
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("cannot create the height field");
  // Triangles start as unwalkable and Recast marks only those shallow enough, so steep ones stay
  // at the null area.
  std::vector<unsigned char> triAreas(static_cast<size_t>(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, triAreas.data());
  // Recast's general walkable mark is replaced by the ground's own code before rasterising, since
  // the spans copy their area from the triangles.
  for (unsigned char& a : triAreas)
    if (a == RC_WALKABLE_AREA) a = static_cast<unsigned char>(src.groundArea);
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), triAreas.data(), nt, *solid, cfg.walkableClimb))
    return fail("cannot rasterise the ground");
  // This filter can make spans walkable again, so it has to run before the ledge and headroom
  // filters, which then have the last word.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("cannot compact the height field");
  // The compact field holds its own copy of the spans, so the larger structure can be freed before
  // the remaining steps need memory.
  solid.reset();
  // Obstacles are cut out before erosion so that the agent's radius is kept from them too. Cells
  // are marked by their centres, so each footprint grows by half a cell: a cell partly under a
  // building is cut, never left walkable.
  for (NavMeshObstacle o : src.obstacles) {
    // The loop works on a copy, so the source keeps its sizes. A full cell is added to x and z,
    // half on each side; the height is unchanged for the line below.
    o.size += Vector3(s.cellSize, 0, s.cellSize);
    // The prism starts one climb height below the obstacle's base, so ground slightly lower than
    // the base is cut as well. A box 2 high centred at y = 1 with a climb of 0.4 cuts from -0.4 to
    // 2.
    MarkPrism(ctx, Footprint(o), o.center.y - o.size.y * 0.5f - s.agentMaxClimb, o.center.y + o.size.y * 0.5f,
              RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("cannot erode the walkable area");
  // Painted after erosion, so a volume with code 0 removes just its outline, without a margin for
  // the agent's radius. Marking skips cells that are already null, so a volume cannot reopen
  // ground cut earlier; where volumes overlap on open ground, the later one wins.
  for (const NavMeshVolume& v : src.volumes)
    MarkPrism(ctx, v.outline, v.minY, v.maxY, static_cast<unsigned char>(v.area), *chf);

  // The steps from here on build on one another: regions grow from the distance field, contours
  // follow the regions, polygons fill the contours, and the detail mesh takes its heights from the
  // compact field.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("cannot build the distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("cannot build regions");
  RecastPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("cannot trace contours");
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("cannot build polygons");
  RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("cannot build the detail mesh");
  // Recast reports success even for an empty mesh, so this case needs its own test.
  if (pmesh->npolys == 0) {
    error = "nothing is walkable (every polygon was removed)";
    return {};
  }
  // Vertex indices are 16 bits wide and 0xffff marks an unused slot. Detour would refuse such a
  // mesh too, but without saying why.
  if (pmesh->nverts >= 0xffff) {
    error = "too many vertices for one tile; use a larger cell size";
    return {};
  }
  // Query filters test flags, not area codes, so the code is repeated as a bit: area 3 gets flag
  // 8. The highest code, 15, takes the top bit of the 16. A polygon with flag 0 matches no mask.
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = NavArea::IsWalkableCode(pmesh->areas[i]) ? NavArea::Bit(pmesh->areas[i]) : 0;

  dtNavMeshCreateParams params{};
  // Recast puts the surface on top of the voxel the ground falls in, a cell height above flat
  // ground; moving the output down by one cell puts the mesh back on the ground.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.bmin[1] -= cfg.ch;
  params.bmax[1] -= cfg.ch;
  // Polygon vertices are stored as cell counts from bmin and moved along with it, but detail
  // vertices are world coordinates and must each be lowered.
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
  // The parameters only point into pmesh and dmesh, so both must stay alive until TileData has
  // returned.
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour expects the agent's sizes in world units here, not the rounded cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding volume tree lets Detour find polygons near a point without testing every one in
  // the tile.
  params.buildBvTree = true;
  return TileData(params, error);
}

// Polygons connect only where they use the same two vertex indices; two vertices at the same
// position under different indices leave a gap. Each polygon must be convex, as Detour requires.
std::vector<unsigned char> NavMeshBuilder::FromPolygons(const std::vector<Vector3>& vertices,
                                                        const std::vector<std::vector<int>>& polygons,
                                                        const std::vector<int>& areas, std::string& error) {
  constexpr float kQuantum = 0.01f;  // m
  error.clear();
  if (vertices.empty() || polygons.empty() || polygons.size() != areas.size()) {
    error = "need vertices and one area code per polygon";
    return {};
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (Vector3 v : vertices) {
    if (!Finite(v)) {
      error = "a vertex is not a finite number";
      return {};
    }
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  Vector3 range = hi - lo;
  // Offsets from the lowest corner are stored as 16-bit counts of 0.01 m, which limits each axis
  // to just under 650 m.
  if (std::fmax(range.x, std::fmax(range.y, range.z)) / kQuantum >= 65000) {
    error = "the polygons span too far for one tile";
    return {};
  }
  std::vector<unsigned short> qverts;
  // Rounds to the nearest step, so an offset of 1.234 m is stored as 123 and comes back as 1.23.
  for (Vector3 v : vertices)
    for (float d : {v.x - lo.x, v.y - lo.y, v.z - lo.z})
      qverts.push_back(static_cast<unsigned short>(std::lround(d / kQuantum)));

  const int nvp = DT_VERTS_PER_POLYGON;
  // Each polygon takes 2 * nvp entries, first vertices and then the neighbour across each edge.
  // With nvp = 6, polygon 2 starts at 24 and its neighbours at 30. The fill value 0xffff stands
  // for an unused slot or an edge without neighbour.
  std::vector<unsigned short> polys(polygons.size() * nvp * 2, 0xffff);
  std::vector<unsigned short> flags;
  std::vector<unsigned char> polyAreas;
  // Edges seen once so far, keyed by their two vertex indices, with the polygon and the edge
  // number that wait for a partner.
  std::map<std::pair<int, int>, std::pair<size_t, int>> openEdges;
  for (size_t p = 0; p < polygons.size(); ++p) {
    std::vector<int> poly = polygons[p];
    if (poly.size() < 3 || poly.size() > static_cast<size_t>(nvp) || !NavArea::IsWalkableCode(areas[p])) {
      error = "polygon " + std::to_string(p) + " needs 3..6 vertices and an area code 1..15";
      return {};
    }
    for (int i : poly)
      if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
        error = "polygon " + std::to_string(p) + " has a vertex index out of range";
        return {};
      }
    // Detour expects the winding Recast produces: clockwise seen from above (negative x-z area).
    float area2 = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
      Vector3 a = vertices[static_cast<size_t>(poly[i])],
              b = vertices[static_cast<size_t>(poly[(i + 1) % poly.size()])];
      // Sums to twice the signed area in the x-z plane. The points (0,0), (0,1), (1,1) give -1 and
      // keep their order.
      area2 += a.x * b.z - b.x * a.z;
    }
    // Must come before the edges are recorded, because edge i runs from corner i to the next and
    // reversing renumbers them.
    if (area2 > 0) std::reverse(poly.begin(), poly.end());
    for (size_t i = 0; i < poly.size(); ++i) {
      polys[p * nvp * 2 + i] = static_cast<unsigned short>(poly[i]);
      int a = poly[i], b = poly[(i + 1) % poly.size()];
      // Two neighbours walk their shared edge in opposite directions; sorting the indices gives
      // both the same key, so 7-3 and 3-7 meet at (3, 7).
      auto key = std::minmax(a, b);
      auto other = openEdges.find(key);
      if (other == openEdges.end()) {
        openEdges[key] = {p, static_cast<int>(i)};
        continue;
      }
      auto [q, j] = other->second;
      // The second polygon to reach an edge fills in both sides, its own and that of the polygon
      // already waiting.
      polys[p * nvp * 2 + nvp + i] = static_cast<unsigned short>(q);
      polys[q * nvp * 2 + nvp + static_cast<size_t>(j)] = static_cast<unsigned short>(p);
      // Once paired, the edge is forgotten, so a third polygon on it opens a new entry and does
      // not overwrite the existing link.
      openEdges.erase(other);
    }
    flags.push_back(static_cast<unsigned short>(NavArea::Bit(areas[p])));
    polyAreas.push_back(static_cast<unsigned char>(areas[p]));
  }

  // No detail mesh is supplied, so Detour splits each polygon into a simple triangle fan.
  dtNavMeshCreateParams params{};
  params.verts = qverts.data();
  params.vertCount = static_cast<int>(vertices.size());
  params.polys = polys.data();
  params.polyFlags = flags.data();
  params.polyAreas = polyAreas.data();
  params.polyCount = static_cast<int>(polygons.size());
  params.nvp = nvp;
  params.walkableHeight = 2;
  params.walkableRadius = 0;
  params.walkableClimb = 0.4f;
  // The stored offsets count from lo, so the tile origin has to be lo and both cell sizes kQuantum
  // for positions to come back right.
  params.bmin[0] = lo.x;
  params.bmin[1] = lo.y;
  params.bmin[2] = lo.z;
  params.bmax[0] = hi.x;
  // The extra metre gives the tile's box some height even when all vertices lie on one level.
  params.bmax[1] = hi.y + 1;
  params.bmax[2] = hi.z;
  params.cs = kQuantum;
  params.ch = kQuantum;
  params.buildBvTree = true;
  return TileData(params, error);
}

}  // namespace engine
