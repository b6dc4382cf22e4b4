#pragma once
// Implemented by components that size their own element or place their children; the canvas calls
// them in its top-down layout walk.

namespace engine {

class RectTransform;

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  // Before the element's own rectangle is worked out: may change its size.
  virtual void FitSelf(RectTransform&) {}
  // After it: may place and size the children. rectChanged tells whether the element's own
  // rectangle moved or resized this time.
  virtual void ArrangeChildren(RectTransform&, bool /*rectChanged*/) {}
};

}  // namespace engine
