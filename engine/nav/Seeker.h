#pragma once
// A scene object's path requester: one request at a time, answered on the main thread in a later
// frame through a per-request callback and the seeker's own callback.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/Path.h"
#include "engine/nav/PathQuery.h"

namespace engine {

class Seeker : public Component {
  THRONG_COMPONENT(Seeker)
 public:
  using OnPathDelegate = std::function<void(Path&)>;

  Seeker() = default;
  // A copy takes the settings only: callbacks and the pending request belong to the original.
  Seeker(const Seeker& other);

  // Runs for every path of this seeker, after the request's own callback.
  OnPathDelegate pathCallback;
  int traversableAreas = NavArea::kAllAreas;  // mask of the area codes paths may cross
  PathShortcut shortcut = PathShortcut::LineOfSight;

  // Cancels a request still pending (its callbacks never run) and asks for a path from start to end.
  void StartPath(Vector3 start, Vector3 end, OnPathDelegate callback = {});
  // The pending request's callbacks will never run.
  void CancelCurrentPathRequest();
  // True when no request is pending.
  bool IsDone() const { return pendingId_ == 0; }
  // End point of the pending request (meaningful while !IsDone()).
  Vector3 pendingEnd() const { return pendingEnd_; }

 protected:
  void OnDisable() override { CancelCurrentPathRequest(); }
  void OnDestroy() override { CancelCurrentPathRequest(); }

 private:
  friend class PathService;
  bool Wants(uint64_t requestId) const { return requestId != 0 && requestId == pendingId_; }
  void Deliver(Path& path);

  uint64_t pendingId_ = 0;
  Vector3 pendingEnd_;
  OnPathDelegate pendingCallback_;
};

}  // namespace engine
