#pragma once
// Moves an interface element from side to side for as long as it shows (the drag hint's finger).

#include "engine/core/Component.h"

namespace game {

class SwayMotion : public engine::Component {
  THRONG_COMPONENT(SwayMotion)
 public:
  float distance = 80;  // reference pixels either side of its place, >= 0
  float period = 1.4f;  // s for one way across, > 0

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float homeX = 0;
  bool placed = false;
};

}  // namespace game
