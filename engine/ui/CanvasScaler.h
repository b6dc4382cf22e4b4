#pragma once
// How many drawable pixels one reference pixel of a root canvas covers, so a layout authored at one
// portrait resolution keeps its proportions on every screen and stays sharp on dense ones.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class CanvasScaler : public Component {
  THRONG_COMPONENT(CanvasScaler)
 public:
  // FitInside: the whole reference canvas fits in the drawable (the tighter of width and height).
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, FitInside };

  ScaleMode mode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};  // reference pixels, both > 0
  // 0 follows the screen's width, 1 its height, in between a geometric blend of the two.
  float matchWidthOrHeight = 0;
  float constantScale = 1;  // ConstantPixelSize: drawable pixels per reference pixel, > 0

  // Drawable pixels per reference pixel on a drawable of this size.
  float ScaleFor(Vector2 drawableSize) const;
};

}  // namespace engine
