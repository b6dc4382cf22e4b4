#pragma once
// A value between a minimum and a maximum shown by a fill and a handle; dragged when interactable,
// a plain display bar when not.

#include "engine/ui/NavigationEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler, public IMoveHandler {
  THRONG_COMPONENT(Slider)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Handle<RectTransform> fillRect;    // stretched from the start to the value
  Handle<RectTransform> handleRect;  // placed at the value
  Direction direction = Direction::LeftToRight;
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  int keySteps = 10;  // key presses from one end to the other (whole numbers step by at least 1), >= 1
  UiEvent<float> onValueChanged;

  Slider() { pressedScale = 1; }  // a track that shrank under the finger would move the value

  float value() const { return value_; }
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void set_normalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Along its track a key steps the value; across it the focus moves on.
  bool OnMove(MoveDirection direction) override;

 protected:
  void OnEnable() override;

 private:
  void Apply(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
  float value_ = 0;
};

}  // namespace engine
