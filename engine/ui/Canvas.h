#pragma once
// A screen-space surface the interface is drawn on, after the 3D world. A canvas at the top of a
// tree is a root; a canvas inside another draws with its root unless it overrides the sorting.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
  THRONG_COMPONENT(Canvas)
 public:
  // Roots and override-sorted canvases are drawn in ascending order (higher in front); at equal
  // orders roots keep the order they were enabled in, and a nested canvas comes after its root.
  int sortingOrder = 0;
  // Nested canvases only: draw with its own sortingOrder instead of in its parent's place.
  bool overrideSorting = false;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Drawable pixels per reference pixel (from the root's scaler; 1 without one).
  float scaleFactor();
  // Whether it is drawn and raycast as a unit of its own (a root, or overriding the sorting).
  bool sortsOnItsOwn() const { return overrideSorting || isRootCanvas(); }

  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
