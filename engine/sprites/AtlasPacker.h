#pragma once
// Places rectangles on square atlas pages with clear space around each, opening pages as needed.

#include <vector>

namespace engine {

struct AtlasSize {
  int width = 0;
  int height = 0;
};

struct AtlasPlacement {
  int page = -1;  // -1: larger than a page, not placed
  int x = 0;      // the rectangle's own corner (inside its padding), pixels
  int y = 0;
};

struct AtlasLayout {
  std::vector<AtlasPlacement> placements;  // one per input size, in input order
  std::vector<AtlasSize> pages;            // each page cut down to the extent it uses
};

// `pageSize` pixels a side, 16..8192; `padding` pixels kept around every rectangle, 0..32, so two
// rectangles are at least twice that apart and no rectangle touches a page edge.
AtlasLayout PackAtlas(const std::vector<AtlasSize>& sizes, int pageSize, int padding);

}  // namespace engine
