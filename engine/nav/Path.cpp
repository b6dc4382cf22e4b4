/*
 * Recycles path results by tracking who holds them. GetPath takes a cleared path from the free
 * list, or creates one when the list is empty; owners Claim it, and the Release that removes the
 * last claim sends it back through PathPool::Return. One pool without a lock serves all callers,
 * so they must not use it concurrently.
 */
#include "engine/nav/Path.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

// `all` owns the paths and `free` only points at those waiting for reuse, whose inPool_ is true.
struct PoolState {
  std::deque<std::unique_ptr<Path>> all;
  std::vector<Path*> free;
};

PoolState& Pool() {
  static PoolState pool;
  return pool;
}

// Room for the usual owners (the service while it delivers, and the agent that follows the path).
constexpr size_t kUsualClaims = 2;

}  // namespace

Path::Path() {
  vectorPath.reserve(PathPool::kReservedWaypoints);
  claims_.reserve(kUsualClaims);
}

void Path::Claim(const void* owner) {
  if (inPool_) {
    Log::Error("nav", "a path was claimed after it went back to the pool");
    return;
  }
  if (std::find(claims_.begin(), claims_.end(), owner) != claims_.end()) {
    Log::Error("nav", "a path was claimed twice by the same owner");
    return;
  }
  claims_.push_back(owner);
}

void Path::Release(const void* owner) {
  auto it = std::find(claims_.begin(), claims_.end(), owner);
  if (inPool_ || it == claims_.end()) {
    Log::Error("nav", "a path was released by an owner that holds no claim on it");
    return;
  }
  claims_.erase(it);
  if (claims_.empty()) PathPool::Return(this);
}

// clear() keeps the vectors' capacity, so a reused path can be refilled without allocating until
// it outgrows its earlier size.
void Path::Reset() {
  vectorPath.clear();
  claims_.clear();
  error_ = false;
  errorLog_.clear();
}

Path* PathPool::Create() {
  PoolState& pool = Pool();
  pool.all.push_back(std::unique_ptr<Path>(new Path()));
  return pool.all.back().get();
}

Path* PathPool::GetPath() {
  PoolState& pool = Pool();
  Path* path;
  if (pool.free.empty()) {
    path = Create();
  } else {
    path = pool.free.back();
    pool.free.pop_back();
  }
  path->Reset();
  path->inPool_ = false;
  return path;
}

Path* PathPool::GetFailedPath(std::string_view errorLog) {
  Path* path = GetPath();
  path->error_ = true;
  path->errorLog_.assign(errorLog);
  return path;
}

// The target counts paths in use as well as free ones: with 3 in existence, Reserve(5) adds 2. A
// count at or below the current total creates nothing.
void PathPool::Reserve(int count) {
  PoolState& pool = Pool();
  pool.free.reserve(static_cast<size_t>(std::max(count, 0)));
  while (static_cast<int>(pool.all.size()) < count) {
    Path* path = Create();
    path->inPool_ = true;
    pool.free.push_back(path);
  }
}

void PathPool::Return(Path* path) {
  path->Reset();
  path->inPool_ = true;
  Pool().free.push_back(path);
}

int PathPool::createdCount() { return static_cast<int>(Pool().all.size()); }
int PathPool::freeCount() { return static_cast<int>(Pool().free.size()); }

}  // namespace engine
