/*
 * Finds room for rectangles one after another, so the order of the Clear calls decides which badge
 * gives way. Reset empties the list of kept areas and must start each round of placing, before
 * Keep adds areas that do not move. Clear tries a row at a time through ClearInRow and records its
 * result in that same list, so later calls avoid it.
 */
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

bool BadgeSpacing::ClearInRow(engine::Rect extent, Axis axis, float& best) const {
  const bool alongX = axis == Axis::X;
  const float lo = alongX ? extent.xMin() : extent.yMin(), hi = alongX ? extent.xMax() : extent.yMax();
  const float boundLo = alongX ? bounds.xMin() : bounds.yMin(), boundHi = alongX ? bounds.xMax() : bounds.yMax();
  // Half a pixel of tolerance lets an extent that rounding leaves slightly over a bound still
  // count as inside.
  auto within = [&](float by) { return lo + by >= boundLo - 0.5f && hi + by <= boundHi + 0.5f; };

  best = 0;
  if (Free(extent)) return true;
  // The only places worth trying: just past either side of each kept area, or against the
  // bounds; anything in between either overlaps the same area or is farther than one of them.
  bool found = false;
  auto consider = [&](float by) {
    if ((found && std::fabs(by) >= std::fabs(best)) || !within(by) || !Free(Moved(extent, axis, by))) return;
    best = by;
    found = true;
  };
  consider(boundLo - lo);
  consider(boundHi - hi);
  for (const engine::Rect& k : kept) {
    const float kLo = alongX ? k.xMin() : k.yMin(), kHi = alongX ? k.xMax() : k.yMax();
    // The extra 0.01 stops rounding from leaving the padded extent overlapping the area. With a
    // kept span of 100 to 150, a gap of 4 and an extent from 140 to 160, the moves are -64.01 and
    // 14.01, so the second wins.
    consider(kLo - gap - hi - 0.01f);
    consider(kHi + gap - lo + 0.01f);
  }
  return found;
}

engine::Vector2 BadgeSpacing::Clear(engine::Rect extent, Axis axis, float inward) {
  const Axis across = axis == Axis::X ? Axis::Y : Axis::X;
  const float row = (axis == Axis::X ? extent.height : extent.width) + gap;
  for (int r = 0; r < (inward != 0 ? kRows : 1); ++r) {
    const float step = inward * row * static_cast<float>(r);
    const engine::Rect inRow = Moved(extent, across, step);
    float by = 0;
    if (!ClearInRow(inRow, axis, by)) continue;
    kept.push_back(Moved(inRow, axis, by));
    return axis == Axis::X ? engine::Vector2{by, step} : engine::Vector2{step, by};
  }
  // With no room in the rows tried, the extent is kept where it stands, even overlapping, so later
  // badges still avoid it.
  kept.push_back(extent);
  return {0, 0};
}

}  // namespace game
