#pragma once
// A viewport onto a larger content element, dragged by the pointer, gliding on after release and
// springing back when pulled past its edges. Pair it with a RectMask on the viewport.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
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
  UiEvent<Vector2> onValueChanged;  // the content's anchored position

  Vector2 velocity() const { return velocity_; }  // reference pixels per second
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  // How far the content lies outside the viewport along each axis, reference pixels (0 inside).
  Vector2 Overshoot() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // Reference pixels per drawable pixel at the content's parent.
  float ToReference() const;
  void MoveTo(Vector2 anchored);
  Vector2 Constrained(Vector2 anchored) const;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
  Vector2 lastPosition_;
};

}  // namespace engine
