// Any bytes read as an arena file: refused with a reason, or accepted with data the builders can trust.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/arena/ArenaLoader.h"
#include "engine/core/Log.h"

// Most inputs are refused, so logging is cut down to keep those refusals from flooding the output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Log::SetCategoryEnabled("data", false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<content::ArenaData> arena =
      content::ArenaLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!arena) {
    if (error.empty()) std::abort();
    return 0;
  }
  // Written as a negated "less than" so that NaN, for which each comparison is false, aborts too.
  // The size and interval checks below work the same way.
  if (!(arena->groundMin.x < arena->groundMax.x && arena->groundMin.y < arena->groundMax.y)) std::abort();
  for (const content::ArenaBuilding& b : arena->buildings)
    if (!(b.size.x > 0 && b.size.y > 0 && b.size.z > 0) || !std::isfinite(b.yaw)) std::abort();
  for (const content::ArenaSpawner& s : arena->spawners)
    if (!(s.bornInterval > 0) || s.maxNum < 0) std::abort();
  engine::NavMeshSource source = arena->NavSource();
  // The source must have four vertices however many buildings were read.
  if (source.vertices.size() != 4) std::abort();
  return 0;
}
