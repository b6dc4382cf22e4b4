/*
 * Collects the children that take part in layout, decides whether they need arranging again, and
 * places them in a row or column. ArrangeChildren compares the children with the identities and
 * versions stored after the last pass, and calls the subclass's Arrange when something differs.
 * Arrange works in distances from the upper left, which Place converts to anchored positions.
 * LinearLayoutGroup serves both directions through axis_, 0 for horizontal and 1 for vertical.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Index in the high half and generation in the low half, so an object with the same index but
// another generation counts as a different child.
uint64_t Key(const Object& o) { return (uint64_t(o.id().index) << 32) | o.id().generation; }

// A child's share of left-over space. A flexible value of 0 does not opt out of forced expansion:
// it falls through to a share of 1.
float Flexible(RectTransform& child, int axis, bool forceExpand) {
  if (const LayoutElement* le = child.GetComponent<LayoutElement>(); le && le->enabled()) {
    float f = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (f > 0) return f;
  }
  return forceExpand ? 1.0f : 0.0f;
}

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// The lists of children and seen versions are not copied, as they describe the other group's
// children; the copy arranges its own on its first pass.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding(other.padding), spacing(other.spacing), childAlignment(other.childAlignment) {}

// Refills and returns one shared vector, so the result holds until the next call on this group.
const std::vector<RectTransform*>& LayoutGroup::Children() {
  children_.clear();
  for (Transform* t : transform().children()) {
    RectTransform* rt = t->gameObject().GetComponent<RectTransform>();
    if (rt && LayoutUtility::TakesPart(*rt)) children_.push_back(rt);
  }
  return children_;
}

bool LayoutGroup::Changed(RectTransform&) {
  const auto& children = Children();
  if (children.size() != seen_.size()) return true;
  // Compared position by position, so swapping two children counts as a change even when neither
  // was altered.
  for (size_t i = 0; i < children.size(); ++i) {
    if (seen_[i].first != Key(*children[i]) || seen_[i].second != children[i]->version()) return true;
  }
  return false;
}

void LayoutGroup::ArrangeChildren(RectTransform& rect, bool rectChanged) {
  // Changed must be called first, even when rectChanged is set, because it refills children_ for
  // the Arrange below.
  if (!Changed(rect) && !rectChanged) return;
  Arrange(rect, children_);
  seen_.clear();
  // Versions are taken after arranging, since placing a child may raise its version; earlier
  // values would make the next pass see a change of the group's own making.
  for (RectTransform* c : children_) seen_.emplace_back(Key(*c), c->version());
}

// Takes the child's upper left corner, with down growing downwards, and moves it to the pivot. At
// x 10 and down 20, a 100x40 child with a centred pivot gets the anchored position (60, -40).
void LayoutGroup::Place(RectTransform& child, float x, float down, float width, float height) {
  child.SetAnchors({0, 1}, {0, 1});
  child.set_sizeDelta({width, height});
  Vector2 pivot = child.pivot();
  child.set_anchoredPosition({x + pivot.x * width, -(down + (1 - pivot.y) * height)});
}

float LayoutGroup::AlignX() const {
  switch (childAlignment) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1;
    default: return 0;
  }
}

float LayoutGroup::AlignDown() const {
  switch (childAlignment) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 1;
    default: return 0;
  }
}

Vector2 LinearLayoutGroup::PreferredSize(float widthHint) {
  const auto& children = Children();
  float innerHint = widthHint > 0 ? widthHint - padding.left - padding.right : 0;
  float main = 0, cross = 0;
  for (RectTransform* c : children) {
    bool controlW = childControlWidth, controlH = childControlHeight;
    // The width hint goes to children of a column whose width is controlled, where wrapping text
    // needs it to find its height.
    Vector2 pref = LayoutUtility::PreferredSize(*c, axis_ == 1 && controlW ? innerHint : 0);
    // A size the group does not control is read from the child's present rectangle.
    Vector2 size{controlW ? pref.x : c->rect().width, controlH ? pref.y : c->rect().height};
    main += Axis(size, axis_);
    cross = std::max(cross, Axis(size, 1 - axis_));
  }
  // Gaps lie between children only: three heights of 30 with spacing 5 make 100.
  if (children.size() > 1) main += spacing * static_cast<float>(children.size() - 1);
  Vector2 size = axis_ == 0 ? Vector2{main, cross} : Vector2{cross, main};
  return {size.x + padding.left + padding.right, size.y + padding.top + padding.bottom};
}

void LinearLayoutGroup::Arrange(RectTransform& rect, const std::vector<RectTransform*>& children) {
  const Rect r = rect.rect();
  const float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
  const float innerMain = axis_ == 0 ? innerW : innerH, innerCross = axis_ == 0 ? innerH : innerW;
  const bool controlMain = axis_ == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = axis_ == 0 ? childControlHeight : childControlWidth;
  const bool expandMain = axis_ == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = axis_ == 0 ? childForceExpandHeight : childForceExpandWidth;

  // Sizes first (kept in the children's order), then the left-over space.
  float total = 0, weights = 0;
  sizes_.clear();
  for (RectTransform* c : children) {
    Vector2 pref = LayoutUtility::PreferredSize(*c, axis_ == 1 && childControlWidth ? innerW : 0);
    float m = controlMain ? Axis(pref, axis_) : Axis(c->rect().size(), axis_);
    // A controlled child fills the cross direction when expanding, and otherwise takes its
    // preferred size, capped at the inner size.
    float x = controlCross ? (expandCross ? innerCross : std::min(Axis(pref, 1 - axis_), innerCross))
                           : Axis(c->rect().size(), 1 - axis_);
    // Stored as main then cross size, whichever axis is in use.
    sizes_.push_back({m, x});
    total += m;
    // Uncontrolled children add no weight, so the space left over goes to alignment instead of
    // growth.
    if (controlMain) weights += Flexible(*c, axis_, expandMain);
  }
  if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  float extra = innerMain - total;
  // Shares out the spare space by weight: 300 inside, children of 100 and 80 and a gap of 20 leave
  // 100, which weights 1 and 3 split into 25 and 75. When there is too little room, nothing
  // shrinks and the children run past the end.
  if (extra > 0 && weights > 0) {
    for (size_t i = 0; i < children.size(); ++i)
      sizes_[i].x += extra * Flexible(*children[i], axis_, expandMain) / weights;
    // The space is used up, so the alignment below must not shift the children as well.
    extra = 0;
  }
  float along = std::max(0.0f, extra) * (axis_ == 0 ? AlignX() : AlignDown());
  const float crossAlign = axis_ == 0 ? AlignDown() : AlignX();
  for (size_t i = 0; i < children.size(); ++i) {
    float m = sizes_[i].x, x = sizes_[i].y;
    float across = (innerCross - x) * crossAlign;
    if (axis_ == 0) {
      Place(*children[i], padding.left + along, padding.top + across, m, x);
    } else {
      Place(*children[i], padding.left + across, padding.top + along, x, m);
    }
    along += m + spacing;
  }
}

}  // namespace engine
