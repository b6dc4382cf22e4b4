#pragma once
// Reads the arena's data file. A broken file fails as a whole with the reason; a broken entry in
// one of its lists is logged with its place in the file and left out, so the rest still loads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/arena/ArenaData.h"

namespace content {

class ArenaLoader {
 public:
  static std::optional<ArenaData> LoadFile(const std::filesystem::path& file, std::string& error);
  // `source` names the text in log lines and errors.
  static std::optional<ArenaData> Parse(std::string_view text, std::string_view source, std::string& error);
};

}  // namespace content
