#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vector2 drawable) const {
  if (mode == ScaleMode::ConstantPixelSize) return std::max(constantScale, 1e-3f);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || drawable.x <= 0 || drawable.y <= 0) return 1;
  if (mode == ScaleMode::FitInside)
    return std::min(drawable.x / referenceResolution.x, drawable.y / referenceResolution.y);
  // Blending the logarithms keeps the result symmetric: a screen twice as wide and half as high as
  // the reference, matched halfway, keeps scale 1.
  float w = std::log2(drawable.x / referenceResolution.x);
  float h = std::log2(drawable.y / referenceResolution.y);
  float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(w + (h - w) * t);
}

}  // namespace engine
