#pragma once
// What layout groups and size fitters ask an element for: the size it would like, and overrides.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// Implemented by elements whose content has a natural size (an image's sprite, a text).
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // Reference pixels; widthHint > 0 is the width the element will get (a wrapping text grows down).
  virtual Vector2 PreferredSize(float widthHint) = 0;
};

class LayoutElement : public Component {
  THRONG_COMPONENT(LayoutElement)
 public:
  float preferredWidth = -1;  // reference pixels; < 0: take the content's
  float preferredHeight = -1;
  float flexibleWidth = 0;  // share of the space left over in a group that expands its children, >= 0
  float flexibleHeight = 0;
  bool ignoreLayout = false;  // layout groups leave it where it is
};

}  // namespace engine
