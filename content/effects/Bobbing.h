#pragma once
// Floats an object up and down about where it was placed and spins it about world up: a marker
// that catches the eye from the follow camera's height.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace content {

class Bobbing : public engine::Component {
  THRONG_COMPONENT(Bobbing)
 public:
  float height = 0.25f;  // units above and below the rest position, >= 0
  float period = 1.2f;   // s per up-and-down, > 0
  float spin = 90;       // degrees/s about world up

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Vector3 rest;
  float phase = 0;  // s
};

}  // namespace content
