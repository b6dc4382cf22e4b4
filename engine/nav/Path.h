#pragma once
// A path result: waypoints or an error. Results are pooled; whoever keeps one past its completion
// callback claims it and releases it when done, and the last release returns it to the pool.

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Path {
 public:
  Path(const Path&) = delete;
  Path& operator=(const Path&) = delete;

  // Waypoints, the first at the start end; empty for an error.
  std::vector<Vector3> vectorPath;

  bool error() const { return error_; }
  const std::string& errorLog() const { return errorLog_; }

  // Owners are compared by address. Claiming twice, or releasing without a claim, is a programming
  // error: it is logged and changes nothing.
  void Claim(const void* owner);
  void Release(const void* owner);
  int claimCount() const { return static_cast<int>(claims_.size()); }

 private:
  friend class PathPool;
  Path() = default;
  void Reset();

  std::vector<const void*> claims_;
  bool error_ = false;
  std::string errorLog_;
  bool inPool_ = false;
};

class PathPool {
 public:
  // A cleared path with no claims, reused from the pool when one is free. Paths are never freed, so
  // a claimed path stays valid however the pool grows.
  static Path* GetPath();
  static Path* GetFailedPath(std::string errorLog);
  static int createdCount();
  static int freeCount();

 private:
  friend class Path;
  static void Return(Path* path);
};

}  // namespace engine
