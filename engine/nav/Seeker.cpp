/*
 * Tracks at most one outstanding request by the id PathService returns, with 0 for none.
 * Cancelling clears only the id and callback; the service drops the stale queue entry when it
 * finds the id no longer matches.
 */
#include "engine/nav/Seeker.h"

#include "engine/core/Handle.h"
#include "engine/nav/PathService.h"

namespace engine {

Seeker::Seeker(const Seeker& other)
    : Component(other), traversableAreas(other.traversableAreas), shortcut(other.shortcut) {}

void Seeker::StartPath(Vector3 start, Vector3 end, OnPathDelegate callback) {
  CancelCurrentPathRequest();
  pendingEnd_ = end;
  pendingCallback_ = std::move(callback);
  pendingId_ = PathService::Instance().Enqueue(*this, PathRequest{start, end, traversableAreas, shortcut});
}

void Seeker::CancelCurrentPathRequest() {
  pendingId_ = 0;
  pendingCallback_ = nullptr;
}

void Seeker::Deliver(Path& path) {
  // Taken out first: the callback may start the next request or destroy this seeker.
  OnPathDelegate callback = std::move(pendingCallback_);
  pendingCallback_ = nullptr;
  pendingId_ = 0;
  Handle<Seeker> self(this);
  if (callback) callback(path);
  if (!self) return;
  // Runs a copy, since the callback may replace pathCallback or destroy the seeker.
  if (OnPathDelegate global = pathCallback) global(path);
}

}  // namespace engine
