#include "game/ui/BadgeSpacing.h"

#include <cmath>

namespace game {

namespace {

engine::Rect Moved(engine::Rect r, BadgeSpacing::Axis axis, float by) {
  (axis == BadgeSpacing::Axis::X ? r.x : r.y) += by;
  return r;
}

}  // namespace

void BadgeSpacing::Reset(engine::Rect screen, float spacing) {
  kept.clear();
  bounds = screen;
  gap = spacing;
}

void BadgeSpacing::Keep(engine::Rect area) { kept.push_back(area); }

bool BadgeSpacing::Free(const engine::Rect& r) const {
  const engine::Rect padded{r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap};
  for (const engine::Rect& k : kept) {
    if (padded.Overlaps(k)) return false;
  }
  return true;
}

float BadgeSpacing::Clear(engine::Rect extent, Axis axis) {
  const bool alongX = axis == Axis::X;
  const float lo = alongX ? extent.xMin() : extent.yMin(), hi = alongX ? extent.xMax() : extent.yMax();
  const float boundLo = alongX ? bounds.xMin() : bounds.yMin(), boundHi = alongX ? bounds.xMax() : bounds.yMax();
  auto within = [&](float by) { return lo + by >= boundLo - 0.5f && hi + by <= boundHi + 0.5f; };

  float best = 0;
  bool found = Free(extent);
  if (!found) {
    // The only places worth trying: just past either side of each kept area, or against the
    // bounds; anything in between either overlaps the same area or is farther than one of them.
    auto consider = [&](float by) {
      if ((found && std::fabs(by) >= std::fabs(best)) || !within(by) || !Free(Moved(extent, axis, by))) return;
      best = by;
      found = true;
    };
    consider(boundLo - lo);
    consider(boundHi - hi);
    for (size_t i = 0; i < kept.size(); ++i) {
      const engine::Rect k = kept[i];
      const float kLo = alongX ? k.xMin() : k.yMin(), kHi = alongX ? k.xMax() : k.yMax();
      consider(kLo - gap - hi - 0.01f);
      consider(kHi + gap - lo + 0.01f);
    }
  }
  if (!found) best = 0;
  kept.push_back(Moved(extent, axis, best));
  return best;
}

}  // namespace game
