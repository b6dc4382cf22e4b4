/*
 * Drops rectangles that are empty or too big once padded, then hands the rest to stb_rect_pack,
 * one fresh page per round, until none are left or a round places nothing. The indices in
 * `waiting` tie the packer's results back to the caller's order, and what one page leaves over is
 * the next page's input.
 */
#include "engine/sprites/AtlasPacker.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>

namespace engine {

AtlasLayout PackAtlas(const std::vector<AtlasSize>& sizes, int pageSize, int padding) {
  pageSize = std::clamp(pageSize, 16, 8192);
  padding = std::clamp(padding, 0, 32);
  AtlasLayout layout;
  layout.placements.resize(sizes.size());

  std::vector<size_t> waiting;
  for (size_t i = 0; i < sizes.size(); ++i) {
    int w = sizes[i].width + 2 * padding, h = sizes[i].height + 2 * padding;
    // A size left out here keeps its default placement, whose page is -1.
    if (sizes[i].width > 0 && sizes[i].height > 0 && w <= pageSize && h <= pageSize) waiting.push_back(i);
  }
  std::vector<stbrp_node> nodes(static_cast<size_t>(pageSize));
  // Every waiting rectangle fits an empty page by itself, so each page places at least one.
  while (!waiting.empty()) {
    stbrp_context context;
    stbrp_init_target(&context, pageSize, pageSize, nodes.data(), pageSize);
    std::vector<stbrp_rect> rects(waiting.size());
    for (size_t k = 0; k < waiting.size(); ++k) {
      const AtlasSize& s = sizes[waiting[k]];
      rects[k] = {static_cast<int>(k), s.width + 2 * padding, s.height + 2 * padding, 0, 0, 0};
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    int page = static_cast<int>(layout.pages.size());
    AtlasSize used;
    std::vector<size_t> left;
    for (const stbrp_rect& r : rects) {
      size_t index = waiting[static_cast<size_t>(r.id)];
      if (!r.was_packed) {
        left.push_back(index);
        continue;
      }
      layout.placements[index] = {page, r.x + padding, r.y + padding};
      // The extent counts the padding on both sides: a 10x10 rectangle packed at the origin with
      // padding 2 is placed at (2, 2) and uses 14x14.
      used.width = std::max(used.width, r.x + r.w);
      used.height = std::max(used.height, r.y + r.h);
    }
    if (left.size() == waiting.size()) break;  // the packer gave up on an empty page: leave them unplaced
    layout.pages.push_back(used);
    waiting = std::move(left);
  }
  return layout;
}

}  // namespace engine
