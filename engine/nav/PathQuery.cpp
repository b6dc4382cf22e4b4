/*
 * Finds a route over the navigation mesh in steps that can be spread over several calls. Begin
 * places both ends on the mesh and answers at once if they share a polygon or a requested
 * line-of-sight test succeeds; otherwise the status stays InProgress and Continue is called until
 * it changes. Compute does both in one go. The Detour query and buffers in Search carry over
 * between calls, so a PathQuery serves one request at a time.
 */
#include "engine/nav/PathQuery.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavMeshImpl.h"

namespace engine {

namespace {

constexpr int kMaxCorridor = 1024;  // polygons in a found corridor
constexpr int kMaxStraight = 256;   // waypoints of one path
constexpr int kMaxRayPolys = 256;   // polygons a line of sight may cross

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Detour's sliced search keeps a pointer to the filter, so the filter must live here and stay
// unchanged until the search ends. The buffers are sized once and reused by later requests.
struct PathQuery::Search {
  DetourQueryPtr query;
  dtQueryFilter filter = FilterFor(NavArea::kAllAreas);
  int filterMask = NavArea::kAllAreas;  // the mask `filter` was made for
  dtPolyRef startRef = 0, endRef = 0;
  float start[3] = {}, end[3] = {};
  std::vector<dtPolyRef> corridor = std::vector<dtPolyRef>(kMaxCorridor);
  std::vector<dtPolyRef> rayPolys = std::vector<dtPolyRef>(kMaxRayPolys);
  std::vector<float> straight = std::vector<float>(kMaxStraight * 3);
};

PathQuery::PathQuery(std::shared_ptr<const NavMesh> mesh, int maxNodes)
    : mesh_(std::move(mesh)), search_(std::make_unique<Search>()) {
  // Detour indexes search nodes with 16 bits, hence the upper limit. Without a mesh the query
  // stays null, and Begin turns that into a failure.
  if (mesh_) search_->query = mesh_->impl().NewQuery(std::clamp(maxNodes, 1, 65535));
}

PathQuery::~PathQuery() = default;

PathStatus PathQuery::Fail(std::string why) {
  error_ = std::move(why);
  waypoints_.clear();
  return status_ = PathStatus::Failed;
}

PathStatus PathQuery::Begin(const PathRequest& request) {
  waypoints_.clear();
  error_.clear();
  used_ = 1;
  reachedEnd_ = usedLineOfSight_ = false;
  if (!mesh_ || !search_->query) return Fail("no navigation mesh");
  if (!Finite(request.start) || !Finite(request.end)) return Fail("a path end is not a finite number");
  Search& s = *search_;
  const NavMesh::Impl& impl = mesh_->impl();
  if (request.areaMask != s.filterMask) {
    s.filter = FilterFor(request.areaMask);
    s.filterMask = request.areaMask;
  }
  float extents[3] = {mesh_->locateExtents.x, mesh_->locateExtents.y, mesh_->locateExtents.z};
  float start[3] = {request.start.x, request.start.y, request.start.z};
  float end[3] = {request.end.x, request.end.y, request.end.z};
  bool fast = request.shortcut == PathShortcut::LineOfSight;
  s.startRef = impl.Locate(*s.query, start, extents, s.filter, fast, s.start);
  if (!s.startRef) return Fail("no walkable ground near the start");
  s.endRef = impl.Locate(*s.query, end, extents, s.filter, fast, s.end);
  if (!s.endRef) return Fail("no walkable ground near the end");
  // A polygon is convex, so two points on the same one always see each other.
  if (s.startRef == s.endRef) {
    usedLineOfSight_ = true;
    return Finish();
  }
  if (fast) {
    dtRaycastHit hit{};
    hit.path = s.rayPolys.data();
    hit.maxPath = kMaxRayPolys;
    dtStatus st = s.query->raycast(s.startRef, s.start, s.end, &s.filter, 0, &hit);
    // The polygons crossed are charged even when the line is blocked and the full search follows.
    used_ += std::max(1, hit.pathCount);
    // Detour sets t to FLT_MAX when the ray reaches the end without hitting a wall.
    if (dtStatusSucceed(st) && hit.t == FLT_MAX) {
      usedLineOfSight_ = true;
      return Finish();
    }
  }
  if (dtStatusFailed(s.query->initSlicedFindPath(s.startRef, s.endRef, s.start, s.end, &s.filter, 0)))
    return Fail("the path search could not start");
  return status_ = PathStatus::InProgress;
}

// Only for routes known to be a single straight segment. The two waypoints are the located points,
// not the raw ends of the request.
PathStatus PathQuery::Finish() {
  Search& s = *search_;
  waypoints_ = {{s.start[0], s.start[1], s.start[2]}, {s.end[0], s.end[1], s.end[2]}};
  reachedEnd_ = true;
  return status_ = PathStatus::Succeeded;
}

PathStatus PathQuery::Continue(int maxIterations) {
  if (status_ != PathStatus::InProgress) return status_;
  Search& s = *search_;
  int done = 0;
  // At least one iteration is requested, so a zero or negative budget still moves the search
  // forward.
  dtStatus st = s.query->updateSlicedFindPath(std::max(1, maxIterations), &done);
  // Replaces the earlier figure: used_ tells the work of the latest call, not the total for the
  // request.
  used_ = std::max(1, done);
  if (dtStatusInProgress(st)) return status_;
  if (dtStatusFailed(st)) return Fail("the path search failed");
  int count = 0;
  if (dtStatusFailed(s.query->finalizeSlicedFindPath(s.corridor.data(), &count, kMaxCorridor)) || count == 0)
    return Fail("the path search found no corridor");
  // Detour also succeeds with a partial corridor when the end cannot be reached, so the last
  // polygon tells whether the route is complete.
  reachedEnd_ = s.corridor[static_cast<size_t>(count - 1)] == s.endRef;
  float end[3];
  dtVcopy(end, s.end);
  // A partial route stops at the point of its last polygon that lies closest to the wanted end.
  if (!reachedEnd_) s.query->closestPointOnPoly(s.corridor[static_cast<size_t>(count - 1)], s.end, end, nullptr);
  int points = 0;
  if (dtStatusFailed(s.query->findStraightPath(s.start, end, s.corridor.data(), count, s.straight.data(), nullptr,
                                               nullptr, &points, kMaxStraight, 0)) ||
      points == 0)
    return Fail("the corridor could not be straightened");
  used_ += points;
  // Each waypoint takes three consecutive floats: waypoint 2 is read from indices 6, 7 and 8.
  for (int i = 0; i < points; ++i)
    waypoints_.push_back({s.straight[i * 3], s.straight[i * 3 + 1], s.straight[i * 3 + 2]});
  return status_ = PathStatus::Succeeded;
}

// A request that Begin settles, by success or failure, skips the loop.
PathStatus PathQuery::Compute(const PathRequest& request) {
  PathStatus st = Begin(request);
  while (st == PathStatus::InProgress) st = Continue(INT_MAX);
  return st;
}

}  // namespace engine
