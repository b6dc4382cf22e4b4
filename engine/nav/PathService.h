#pragma once
// Serves the seekers' path requests in arrival order on the active navigation mesh, a bounded
// amount of work per frame, and delivers their completions on the main thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/nav/PathQuery.h"

namespace engine {

class Seeker;

struct PathServiceStats {
  int64_t requested = 0;
  int64_t delivered = 0;
  int64_t failed = 0;       // delivered with the error flag
  int64_t lineOfSight = 0;  // answered without a search
  int64_t searched = 0;     // answered by a full search
  int64_t dropped = 0;      // cancelled, or their seeker was gone, before they were served
  int64_t iterations = 0;
};

class PathService {
 public:
  // Created on first use; it then serves requests before every frame's Update.
  static PathService& Instance();

  // Path work per frame, in iterations (polygons a ray crosses or a search expands), >= 1. It is
  // counted, not timed, so a fixed-seed run gives the same paths on every machine. A member's
  // request to its leader costs about 10 and a cross-town search a few hundred; an iteration is
  // about 0.15 us on a desktop core, so the default is some 2.5 ms for about 1600 requests. One
  // request already begun is always finished, so a frame may overrun by one request's start.
  static constexpr int kDefaultIterationsPerFrame = 16384;
  int iterationsPerFrame = kDefaultIterationsPerFrame;

  // Serves queued requests within the budget and delivers the finished ones. Requests made while
  // it runs (from a completion callback) wait for the next call, so a completion never arrives in
  // the frame of its request.
  void Process();

  int pendingCount() const { return static_cast<int>(queue_.size() - head_) + (searching_ ? 1 : 0); }
  const PathServiceStats& stats() const { return stats_; }
  // Forgets every request, the statistics and the budget (tests).
  void Clear();

 private:
  friend class Seeker;
  struct Pending {
    uint64_t id = 0;
    Handle<Seeker> seeker;
    PathRequest request;
  };

  PathService();
  uint64_t Enqueue(Seeker& seeker, const PathRequest& request);
  bool Wanted(const Pending& pending) const;
  void Complete(const Pending& pending, PathStatus status);

  // Requests in order from head_ on; a deque here allocated a block every few dozen requests.
  std::vector<Pending> queue_;
  size_t head_ = 0;
  std::unique_ptr<PathQuery> query_;
  Pending current_;
  bool searching_ = false;
  uint64_t nextId_ = 1;
  PathServiceStats stats_;
};

}  // namespace engine
