#pragma once
// Checks one Detour tile's bytes before Detour sees them: Detour trusts every count and index in a
// tile, so bytes from outside (a cache file) could make it read or write out of bounds.

#include <string>
#include <vector>

namespace engine {

// True when every count fits the buffer and every index points inside its array; otherwise false
// with the first problem in `error`.
bool CheckTileData(const std::vector<unsigned char>& data, std::string& error);

}  // namespace engine
