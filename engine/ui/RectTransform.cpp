/*
 * Turns anchors, pivot, position and size into a local rectangle and a local-to-screen transform.
 * Setters store inputs and, when a value differs, raise the version and the dirty flag; Apply or
 * ApplyAsRoot later computes the results and Store keeps them. The screen queries read those
 * stored results, so after a setter they stay at the old layout until the next pass. Parents have
 * to be applied before children, because Apply builds on the parent's finished rectangle and
 * transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void RectTransform::set_localRotation(float degrees) {
  if (localRotation_ == degrees) return;
  localRotation_ = degrees;
  MarkDirty();
}

// The lower-left corner sits at anchorMin's point + anchoredPosition - pivot * size, where size
// is the part of sizeDelta on top of the anchors' span; the same for the upper-right corner.
Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::set_offsetMin(Vector2 v) {
  // The opposite corner is read before anything is written, so it stays put while the size
  // changes. With pivot 0.5 and corners at -50 and 50, a new v.x of -30 gives size 80 and position
  // 10, which leaves the other corner at 50.
  Vector2 max = offsetMax();
  Vector2 size = max - v;
  set_sizeDelta(size);
  set_anchoredPosition({v.x + size.x * pivot_.x, v.y + size.y * pivot_.y});
}

void RectTransform::set_offsetMax(Vector2 v) {
  Vector2 min = offsetMin();
  Vector2 size = v - min;
  set_sizeDelta(size);
  set_anchoredPosition({min.x + size.x * pivot_.x, min.y + size.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = parentRect();
  Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
  Vector2 d = sizeDelta_;
  if (axis == 0) {
    // The anchors' span already supplies part of the size: in a parent 400 wide, anchors 0.25 and
    // 0.75 give 200, so asking for 150 stores -50. The parent's size is the one from its last
    // layout.
    d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  set_sizeDelta(d);
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
  const Rect& r = rect_;
  return {localToScreen_ * Vector2{r.xMin(), r.yMin()}, localToScreen_ * Vector2{r.xMin(), r.yMax()},
          localToScreen_ * Vector2{r.xMax(), r.yMax()}, localToScreen_ * Vector2{r.xMax(), r.yMin()}};
}

Rect RectTransform::screenRect() const {
  auto corners = ScreenCorners();
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector2& p : corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
  Affine2 inverse;
  if (!localToScreen_.Invert(inverse)) return false;
  local = inverse * screen;
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 p;
  if (!ScreenToLocal(screen, p)) return false;
  // Closed on every edge: a tap on the very border of a button still counts.
  return p.x >= rect_.xMin() && p.x <= rect_.xMax() && p.y >= rect_.yMin() && p.y <= rect_.yMax();
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::Store(const Rect& rect, const Affine2& toScreen) {
  // Cleared even when the result comes out the same, so geometryVersion_ rises only for a real
  // change.
  dirty_ = false;
  if (rect == rect_ && toScreen == localToScreen_) return false;
  rect_ = rect;
  localToScreen_ = toScreen;
  ++geometryVersion_;
  return true;
}

bool RectTransform::Apply(const Rect& parent, const Affine2& parentToScreen, bool parentChanged) {
  if (!dirty_ && !parentChanged) return false;
  Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  // The pivot's reference point inside the anchors' span, in the parent's local space.
  Vector2 anchorPoint{parent.x + parent.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                      parent.y + parent.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
  Vector2 pivotInParent = anchorPoint + anchoredPosition_;
  // Applied right to left: scale and rotate about the pivot, which is the local origin, then move
  // the pivot to its place in the parent.
  Affine2 local = Affine2::Translate(pivotInParent) * Affine2::Rotate(localRotation_) * Affine2::Scale(localScale_);
  return Store({-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}, parentToScreen * local);
}

bool RectTransform::ApplyAsRoot(Vector2 size, float scale) {
  if (!dirty_ && rect_.size() == size && localToScreen_.a == scale) return false;
  // A root's origin is its lower-left corner; its anchors, pivot, rotation and own scale play no
  // part.
  return Store({0, 0, size.x, size.y}, Affine2::Scale({scale, scale}));
}

RectTransform& RectOf(SceneObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

}  // namespace engine
