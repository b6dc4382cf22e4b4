// Any bytes as navigation mesh data (what a cache file holds): refused, or a mesh every query can
// walk without reading outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/PathQuery.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Log::SetCategoryEnabled("nav", false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::shared_ptr<engine::NavMesh> mesh =
      engine::NavMesh::FromData(std::vector<unsigned char>(data, data + size), error);
  if (!mesh) {
    // A refusal without a reason counts as a failure.
    if (error.empty()) std::abort();
    return 0;
  }
  (void)mesh->CalculateTriangulation();
  engine::Bounds bounds = mesh->bounds();
  engine::Vector3 nearest;
  // The two extreme corners lie on the edge of the mesh's bounds, where a lookup is most likely to
  // step outside the data.
  const engine::Vector3 corners[] = {bounds.min(), bounds.max(), bounds.center};
  // The answers are ignored here and below, since damaged but accepted data may give any result.
  // What matters is that each query returns.
  for (engine::Vector3 p : corners) (void)mesh->SamplePosition(p, 5.0f, -1, nearest);
  (void)mesh->IsReachable(bounds.min(), bounds.max(), -1);
  // Both shortcut settings are run, each with a query object of its own, so no state carries over.
  for (engine::PathShortcut shortcut : {engine::PathShortcut::None, engine::PathShortcut::LineOfSight}) {
    engine::PathQuery query(mesh, 256);
    (void)query.Compute({bounds.min(), bounds.max(), -1, shortcut});
  }
  return 0;
}
