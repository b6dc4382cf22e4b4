#pragma once
// A path result: waypoints or an error. Results are pooled; whoever keeps one past its completion
// callback claims it and releases it when done, and the last release returns it to the pool.

#include <string>
#include <string_view>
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
  Path();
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
  static Path* GetFailedPath(std::string_view errorLog);
  // Makes free paths until `count` exist, so that as many agents can hold one at once without an
  // allocation mid-game. Every path starts with room for kReservedWaypoints waypoints.
  static void Reserve(int count);
  static constexpr size_t kReservedWaypoints = 16;  // a cross-town route has about a dozen
  static int createdCount();
  static int freeCount();

 private:
  friend class Path;
  static Path* Create();
  static void Return(Path* path);
};

}  // namespace engine
