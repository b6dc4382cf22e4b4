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
  // The shortest move of `extent` along `axis` that leaves it clear of everything kept and, once
  // moved, within the bounds; 0 when it is clear already or when no place along the axis is. The
  // moved extent is kept from then on.
  float Clear(engine::Rect extent, Axis axis);

 private:
  bool Free(const engine::Rect& r) const;

  std::vector<engine::Rect> kept;  // reused from frame to frame
  engine::Rect bounds;
  float gap = 0;
};

}  // namespace game
