#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Past an edge the content follows the finger less and less, never further than half the view.
float Rubber(float over, float view) {
  if (view <= 0) return 0;
  return over / (1 + std::fabs(over) / (0.5f * view));
}

// One axis: how far the content's span [c0, c1] lies outside the view's [v0, v1]. Content smaller
// than the view keeps its start edge (`fromEnd`: the upper edge) on the view's.
float AxisOvershoot(float c0, float c1, float v0, float v1, bool fromEnd) {
  if (c1 - c0 <= v1 - v0) return fromEnd ? c1 - v1 : c0 - v0;
  if (c0 > v0) return c0 - v0;
  if (c1 < v1) return c1 - v1;
  return 0;
}

// One axis: the part of a move by `d` that keeps the content's span over the view's, as a drag
// that lets go settles it (content smaller than the view rests at its start edge).
float AxisClamp(float d, float c0, float c1, float v0, float v1, bool fromEnd) {
  if (c1 - c0 <= v1 - v0) return fromEnd ? v1 - c1 : v0 - c0;
  return std::clamp(d, v1 - c1, v0 - c0);
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

float ScrollRect::ToReference() const {
  RectTransform* c = content.get();
  RectTransform* parent = c ? c->parentRect() : nullptr;
  float scale = parent ? std::sqrt(std::fabs(parent->localToScreen().a * parent->localToScreen().d -
                                             parent->localToScreen().b * parent->localToScreen().c))
                       : 1;
  return scale > 0 ? 1 / scale : 1;
}

Vector2 ScrollRect::Overshoot() const { return OvershootAfter({}); }

Vector2 ScrollRect::OvershootAfter(Vector2 move) const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return {};
  CanvasSystem::Update();
  Rect cr = c->screenRect(), vr = v->screenRect();
  float k = ToReference();
  Vector2 d = move * (1 / k);  // drawable pixels
  return {horizontal ? AxisOvershoot(cr.xMin() + d.x, cr.xMax() + d.x, vr.xMin(), vr.xMax(), false) * k : 0,
          vertical ? AxisOvershoot(cr.yMin() + d.y, cr.yMax() + d.y, vr.yMin(), vr.yMax(), true) * k : 0};
}

Vector2 ScrollRect::Constrained(Vector2 target) const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v || movementType == MovementType::Unrestricted) return target;
  // Worked out where the content would be: inside its edges it follows the finger one for one.
  Vector2 over = OvershootAfter(target - c->anchoredPosition());
  Vector2 view = v->rect().size();
  for (int axis = 0; axis < 2; ++axis) {
    float o = axis == 0 ? over.x : over.y;
    if (o == 0) continue;
    float keep = movementType == MovementType::Elastic ? Rubber(o, axis == 0 ? view.x : view.y) : 0;
    (axis == 0 ? target.x : target.y) -= o - keep;
  }
  return target;
}

void ScrollRect::MoveTo(Vector2 anchored) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  if (!horizontal) anchored.x = now.x;
  if (!vertical) anchored.y = now.y;
  if (anchored == now) return;
  c->set_anchoredPosition(anchored);
  onValueChanged.Invoke(anchored);
}

void ScrollRect::OnPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c) return;
  dragging_ = true;
  velocity_ = {};
  // The drag counts from the press, so the threshold's travel is not lost.
  dragStartPointer_ = e.pressPosition;
  dragStartContent_ = c->anchoredPosition();
  lastPosition_ = dragStartContent_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  Vector2 delta = (e.position - dragStartPointer_) * ToReference();
  MoveTo(Constrained(dragStartContent_ + delta));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(Vector2 amount) {
  // A notch away from the user shows what lies above: the content moves down.
  ScrollBy(amount * -scrollSensitivity);
}

void ScrollRect::ScrollBy(Vector2 delta) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v || dragging_) return;
  velocity_ = {};
  if (movementType != MovementType::Unrestricted) {
    CanvasSystem::Update();
    const Rect cr = c->screenRect(), vr = v->screenRect();
    const float k = ToReference();
    delta.x = AxisClamp(delta.x / k, cr.xMin(), cr.xMax(), vr.xMin(), vr.xMax(), false) * k;
    delta.y = AxisClamp(delta.y / k, cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax(), true) * k;
  }
  MoveTo(c->anchoredPosition() + delta);
}

void ScrollRect::Reveal(const RectTransform& child, float margin) {
  RectTransform* v = View();
  if (!v || !content) return;
  CanvasSystem::Update();
  Rect cr = child.screenRect(), vr = v->screenRect();
  float k = ToReference(), m = margin / k;
  // Along each axis: the shift that brings the child's near edge inside, else its far edge.
  auto shift = [m](float c0, float c1, float v0, float v1) {
    float pad = c1 - c0 + 2 * m > v1 - v0 ? 0 : m;
    if (c1 + pad > v1) return v1 - (c1 + pad);
    if (c0 - pad < v0) return v0 - (c0 - pad);
    return 0.0f;
  };
  ScrollBy(
      Vector2{shift(cr.xMin(), cr.xMax(), vr.xMin(), vr.xMax()), shift(cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax())} *
      k);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  float dt = Time::deltaTime();
  if (!c || dt <= 0) return;
  Vector2 position = c->anchoredPosition();
  if (dragging_) {
    // Smoothed, so the glide after release follows the last few frames rather than the last one.
    Vector2 measured = (position - lastPosition_) * (1 / dt);
    velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
    lastPosition_ = position;
    return;
  }
  Vector2 over = movementType == MovementType::Unrestricted ? Vector2{} : Overshoot();
  Vector2 target = position;
  float settle = 1 - std::exp(-3 * dt / std::max(elasticity, 1e-3f));
  for (int axis = 0; axis < 2; ++axis) {
    float& p = axis == 0 ? target.x : target.y;
    float& v = axis == 0 ? velocity_.x : velocity_.y;
    float o = axis == 0 ? over.x : over.y;
    if (o != 0 && movementType == MovementType::Elastic) {
      p -= std::fabs(o) < 0.5f ? o : o * settle;
      v = 0;
    } else if (o != 0) {
      p -= o;
      v = 0;
    } else if (inertia) {
      v *= std::pow(decelerationRate, dt);
      if (std::fabs(v) < 1) v = 0;
      p += v * dt;
    } else {
      v = 0;
    }
  }
  MoveTo(target);
  lastPosition_ = c->anchoredPosition();
}

}  // namespace engine
