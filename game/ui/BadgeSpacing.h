#pragma once
// Finds room for the HUD's badges: each one is moved the least along one axis so that it covers
// nothing kept clear so far (the fixed widgets, the player's leader, the badges placed before it).

#include <vector>

#include "engine/math/Rect.h"

namespace game {

class BadgeSpacing {
 public:
  enum class Axis { X, Y };

  // `bounds` is the screen a moved badge must stay on; `gap` (pixels, >= 0) is kept between two
  // things that must not touch.
  void Reset(engine::Rect bounds, float gap);
  void Keep(engine::Rect area);
  static constexpr int kRows = 3;  // rows a crowded edge may take, the first one included

  // The shortest move of `extent` along `axis` that leaves it clear of everything kept and, once
  // moved, within the bounds. When its row along the axis is full, the next row `inward` (+1 or
  // -1 along the other axis) is tried, up to kRows; no move at all when none has room. The moved
  // extent is kept from then on.
  engine::Vector2 Clear(engine::Rect extent, Axis axis, float inward = 0);

 private:
  bool Free(const engine::Rect& r) const;
  // Along the axis only; false when the row has no room.
  bool ClearInRow(engine::Rect extent, Axis axis, float& by) const;

  std::vector<engine::Rect> kept;  // reused from frame to frame
  engine::Rect bounds;
  float gap = 0;
};

}  // namespace game
