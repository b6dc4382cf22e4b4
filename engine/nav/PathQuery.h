#pragma once
// One path search at a time over a navigation mesh: straight line first when it is clear, else an
// A* search that can be spread over several calls, then the funnel to straight waypoints.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/nav/NavArea.h"

namespace engine {

class NavMesh;

enum class PathShortcut {
  None,         // locate both ends with Detour's tree and always search (the plain reference)
  LineOfSight,  // locate through the polygon grid and walk a straight ray first
};

enum class PathStatus { InProgress, Succeeded, Failed };

struct PathRequest {
  Vector3 start;
  Vector3 end;
  int areaMask = NavArea::kAllAreas;
  PathShortcut shortcut = PathShortcut::LineOfSight;
};

class PathQuery {
 public:
  // maxNodes bounds the search (polygons visited), 1..65535; a search that runs out returns the
  // best partial path.
  explicit PathQuery(std::shared_ptr<const NavMesh> mesh, int maxNodes = 4096);
  ~PathQuery();
  PathQuery(const PathQuery&) = delete;
  PathQuery& operator=(const PathQuery&) = delete;

  const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }

  // Starts a request; the line of sight and trivial cases finish here.
  PathStatus Begin(const PathRequest& request);
  // Advances the search by at most `maxIterations` polygon expansions.
  PathStatus Continue(int maxIterations);
  // Begin and Continue until done.
  PathStatus Compute(const PathRequest& request);

  // Work done by the last Begin or Continue, in iterations (polygons visited or expanded, >= 1).
  int iterationsUsed() const { return used_; }
  // Of the finished request: waypoints from the start end to the end (or to the closest reachable
  // point when the end cannot be reached), or why it failed.
  const std::vector<Vector3>& waypoints() const { return waypoints_; }
  const std::string& error() const { return error_; }
  bool reachedEnd() const { return reachedEnd_; }
  bool usedLineOfSight() const { return usedLineOfSight_; }

 private:
  struct Search;
  PathStatus Fail(std::string why);
  PathStatus Finish();

  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<Search> search_;
  PathStatus status_ = PathStatus::Failed;
  std::vector<Vector3> waypoints_;
  std::string error_;
  int used_ = 0;
  bool reachedEnd_ = false;
  bool usedLineOfSight_ = false;
};

}  // namespace engine
