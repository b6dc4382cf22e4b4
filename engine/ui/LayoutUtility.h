#pragma once
// The size an element would like, as layout groups and size fitters see it.

#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  // A layout element's preferred values, else its layout group's, else its content's (image, text),
  // else its present size. widthHint > 0: the width it will get, for content that wraps.
  static Vector2 PreferredSize(RectTransform& element, float widthHint = 0);
  // Whether layout groups place it (active, and not marked to be ignored).
  static bool TakesPart(RectTransform& element);
};

}  // namespace engine
