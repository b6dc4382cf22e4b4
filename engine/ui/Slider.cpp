/*
 * Maps a value in a range to anchors of a fill and a handle, and maps pointer positions and key
 * moves back to a value. Both inputs end in Apply, which limits the value, stores it, redraws and
 * then notifies. Direction is resolved into an axis and a reversed flag, which input and drawing
 * share so that they agree.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Vertical(Slider::Direction d) {
  return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

bool Slider::OnMove(MoveDirection direction) {
  if (!IsInteractable()) return false;
  const bool alongX = direction == MoveDirection::Left || direction == MoveDirection::Right;
  if (alongX == Vertical(this->direction)) return false;
  float sign = direction == MoveDirection::Right || direction == MoveDirection::Up ? 1.0f : -1.0f;
  if (Reversed(this->direction)) sign = -sign;
  float step = (maxValue - minValue) / float(std::max(keySteps, 1));
  // Rounding in Apply would swallow a smaller step: at 2 with a step of 0.5, a move down gives
  // 1.5, which rounds back to 2. The sign is kept for a range whose maxValue lies below minValue.
  if (wholeNumbers) step = step < 0 ? std::min(step, -1.0f) : std::max(step, 1.0f);
  set_value(value_ + sign * step);
  return true;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float t) { set_value(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::set_value(float v) { Apply(v, true); }

void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::Apply(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) {
    // The value is unchanged, but the range or direction may not be, so the anchors are still set
    // again.
    UpdateVisuals();
    return;
  }
  // Stored before the event, so a listener reads the new value, and one that sets the same value
  // again ends at the check above.
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  const int axis = Vertical(direction) ? 1 : 0;
  const float t = normalizedValue();
  // Replaces one axis of an anchor and keeps the other, so the layout across the track survives.
  auto along = [axis](Vector2 v, float x) {
    if (axis == 0)
      v.x = x;
    else
      v.y = x;
    return v;
  };
  if (RectTransform* fill = fillRect.get()) {
    if (Reversed(direction)) {
      // At t = 0.3 a reversed fill spans 0.7 to 1 and the handle sits at 0.7.
      fill->SetAnchors(along(fill->anchorMin(), 1 - t), along(fill->anchorMax(), 1));
    } else {
      fill->SetAnchors(along(fill->anchorMin(), 0), along(fill->anchorMax(), t));
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = Reversed(direction) ? 1 - t : t;
    handle->SetAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // The track is the area the handle (or else the fill) moves in: its parent's rectangle.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.get()) track = h->parentRect();
  if (!track) {
    if (RectTransform* f = fillRect.get()) track = f->parentRect();
  }
  if (!track) track = &RectOf(gameObject());
  Vector2 local;
  if (!track->ScreenToLocal(screen, local)) return;
  const Rect& r = track->rect();
  const bool vertical = Vertical(direction);
  float extent = vertical ? r.height : r.width;
  if (extent <= 0) return;
  // Measured from the rectangle's own edge: with r.x = -100, a width of 200 and local.x = 50, t is
  // 0.75, or 0.25 when reversed.
  float t = vertical ? (local.y - r.y) / extent : (local.x - r.x) / extent;
  if (Reversed(direction)) t = 1 - t;
  set_normalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

// Nothing to remember here: each drag event sets the value from the absolute pointer position.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
