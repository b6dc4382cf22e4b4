#pragma once
// Writes an arena as the data file ArenaLoader reads: one list entry a line, numbers rounded to the
// tenth of a millimetre, so generated arenas diff line by line like authored ones.

#include <string>

#include "content/arena/ArenaData.h"

namespace content {

class ArenaWriter {
 public:
  static std::string ToJson(const ArenaData& arena);
};

}  // namespace content
