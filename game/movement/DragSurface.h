#pragma once
// The touch surface: a full-screen interface element behind the panels that hands the pointer's
// presses and drags to the drag input, so a press taken by a button never steers; and makes the
// keyboard's arrows/WASD and a controller's stick steer like a finger dragged from a fixed anchor,
// so every device goes through the same steering.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class DragSurface : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
  THRONG_COMPONENT(DragSurface)
 public:
  float virtualReach = 120;     // screen pixels the keys or stick move the virtual finger from its anchor
  float stickDeadZone = 0.25f;  // 0..1 of the stick's travel ignored as drift

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  bool fingerDown = false;   // a real pointer is dragging
  bool virtualDown = false;  // keys or the stick are steering
};

}  // namespace game
