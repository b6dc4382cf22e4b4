#pragma once
// Maps a value through an authored curve: the crowd size to the camera zoom.

#include "engine/math/AnimationCurve.h"

namespace game {

struct Coord {
  float minX = 0;  // input at the start of the curve
  float maxX = 1;  // input at the end of the curve; must differ from minX
  float minY = 0;  // output at curve value 0
  float maxY = 1;  // output at curve value 1
  engine::AnimationCurve curve;

  float GetValue(float x) const {
    float t = (x - minX) / (maxX - minX);
    return minY + curve.Evaluate(t) * (maxY - minY);
  }
  float MinY() const { return minY; }
};

}  // namespace game
