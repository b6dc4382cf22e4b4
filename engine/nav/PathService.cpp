/*
 * Serves queued path requests a few iterations per frame on the active navigation mesh. Enqueue
 * only stores a request; the before-update hook runs Process, which begins it, carries an
 * unfinished search over to later frames and passes the result to the seeker through Complete. All
 * requests share one query, so they are searched one at a time, in queue order.
 */
#include "engine/nav/PathService.h"

#include <algorithm>

#include "engine/core/FramePhases.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Path.h"
#include "engine/nav/Seeker.h"

namespace engine {

PathService& PathService::Instance() {
  static PathService service;
  return service;
}

PathService::PathService() {
  Runtime::AddBeforeUpdateHook("nav.paths", [] {
    static const int phase = FramePhases::Slot("paths");
    FramePhases::Timer timer(phase);
    Instance().Process();
  });
}

// Drops waiting requests without a callback. nextId_ keeps counting, so an id handed out earlier
// cannot match a later request.
void PathService::Clear() {
  queue_.clear();
  head_ = 0;
  query_.reset();
  searching_ = false;
  current_ = {};
  stats_ = {};
  iterationsPerFrame = kDefaultIterationsPerFrame;
}

uint64_t PathService::Enqueue(Seeker& seeker, const PathRequest& request) {
  uint64_t id = nextId_++;
  // The served front is dropped once it is half the buffer: moved down in place, never reallocated.
  if (head_ > 0 && head_ * 2 >= queue_.size()) {
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  queue_.push_back({id, Handle<Seeker>(seeker), request});
  ++stats_.requested;
  return id;
}

bool PathService::Wanted(const Pending& pending) const {
  Seeker* seeker = pending.seeker.get();
  return seeker && seeker->Wants(pending.id);
}

void PathService::Process() {
  std::shared_ptr<NavMesh> mesh = NavMesh::Active();
  if (!query_ || query_->mesh() != mesh) {
    // A search under way on a mesh that has gone starts again on the new one.
    if (searching_) {
      // The slot before the head held a request already taken, so it can be overwritten; after
      // Enqueue has compacted the queue there may be none.
      if (head_ > 0) {
        queue_[--head_] = current_;
      } else {
        queue_.insert(queue_.begin(), current_);
      }
    }
    searching_ = false;
    query_ = mesh ? std::make_unique<PathQuery>(mesh) : nullptr;
  }
  // Requests made from here on, such as from a delivery callback, get ids at or above this and
  // wait for the next call, so callbacks cannot keep the loop running.
  const uint64_t cutoff = nextId_;
  int budget = std::max(1, iterationsPerFrame);
  while (budget > 0) {
    PathStatus status;
    if (searching_) {
      if (!Wanted(current_)) {
        searching_ = false;
        ++stats_.dropped;
        continue;
      }
      status = query_->Continue(budget);
    } else {
      if (head_ == queue_.size() || queue_[head_].id >= cutoff) break;
      current_ = queue_[head_++];
      if (!Wanted(current_)) {
        ++stats_.dropped;
        continue;
      }
      if (!query_) {
        // Failing without a mesh still costs one iteration, which bounds the callbacks per frame.
        --budget;
        Complete(current_, PathStatus::Failed);
        continue;
      }
      status = query_->Begin(current_.request);
    }
    // At least 1 is used per step, so the loop ends. Begin is given no limit and may overdraw: 5
    // left and 8 used gives -3.
    budget -= query_->iterationsUsed();
    stats_.iterations += query_->iterationsUsed();
    searching_ = status == PathStatus::InProgress;
    if (!searching_) Complete(current_, status);
  }
}

void PathService::Complete(const Pending& pending, PathStatus status) {
  Path* path;
  if (!query_) {
    path = PathPool::GetFailedPath("no navigation mesh is loaded");
  } else if (status == PathStatus::Failed) {
    path = PathPool::GetFailedPath(query_->error());
  } else {
    path = PathPool::GetPath();
    path->vectorPath = query_->waypoints();
    ++(query_->usedLineOfSight() ? stats_.lineOfSight : stats_.searched);
  }
  ++stats_.delivered;
  if (path->error()) ++stats_.failed;
  // The service holds the path through the callbacks; an owner that wants it longer claims it.
  path->Claim(this);
  if (Seeker* seeker = pending.seeker.get()) seeker->Deliver(*path);
  path->Release(this);
}

}  // namespace engine
