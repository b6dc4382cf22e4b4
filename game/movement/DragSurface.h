#pragma once
// The touch surface: hands the first finger's (or the mouse's) drags to the drag input, and makes
// the keyboard's arrows/WASD and a controller's stick steer like a finger dragged from a fixed
// anchor, so every device goes through the same steering.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class DragSurface : public engine::Component {
  THRONG_COMPONENT(DragSurface)
 public:
  float virtualReach = 120;     // screen pixels the keys or stick move the virtual finger from its anchor
  float stickDeadZone = 0.25f;  // 0..1 of the stick's travel ignored as drift

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int listener = 0;
  bool fingerDown = false;   // a real pointer is dragging
  bool virtualDown = false;  // keys or the stick are steering
};

}  // namespace game
