#pragma once
// A viewport onto a larger content element, dragged by the pointer, gliding on after release and
// springing back when pulled past its edges; the mouse wheel, a controller's stick and the focus
// moving onto a hidden control scroll it too. Pair it with a RectMask on the viewport.

#include "engine/core/Component.h"
#include "engine/ui/NavigationEvents.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  THRONG_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // empty: this element
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // s for a pulled edge to settle most of the way back, > 0
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed kept after one second, 0..1
  float scrollSensitivity = 60;     // reference pixels per wheel notch, >= 0
  UiEvent<Vector2> onValueChanged;  // the content's anchored position

  Vector2 velocity() const { return velocity_; }  // reference pixels per second
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  // How far the content lies outside the viewport along each axis, reference pixels (0 inside).
  Vector2 Overshoot() const;
  // The viewport, or this element when none is set.
  RectTransform* View() const;

  // Moves the content by reference pixels (positive x right, y up), no further than its edges.
  void ScrollBy(Vector2 delta);
  // Scrolls the least that brings `child` (inside the content) wholly into view, with `margin`
  // reference pixels round it where the content allows.
  void Reveal(const RectTransform& child, float margin = 16);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(Vector2 amount) override;

 protected:
  void LateUpdate() override;

 private:
  // Reference pixels per drawable pixel at the content's parent.
  float ToReference() const;
  void MoveTo(Vector2 anchored);
  Vector2 Constrained(Vector2 anchored) const;
  // Overshoot with the content moved by `move` reference pixels.
  Vector2 OvershootAfter(Vector2 move) const;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
  Vector2 lastPosition_;
};

}  // namespace engine
