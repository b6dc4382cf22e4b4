#pragma once
// An interface element's rectangle: anchors in its parent's rectangle, pivot, position, size, and
// its own rotation and scale. Layout is worked out by the canvas, and only where something changed.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/Affine2.h"

namespace engine {

class RectTransform : public Component {
  THRONG_COMPONENT(RectTransform)
 public:
  // Authored values, in reference pixels and fractions of the parent's rectangle.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 localScale() const { return localScale_; }
  float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void set_anchorMin(Vector2 v) { Set(anchorMin_, v); }
  void set_anchorMax(Vector2 v) { Set(anchorMax_, v); }
  void set_pivot(Vector2 v) { Set(pivot_, v); }
  void set_anchoredPosition(Vector2 v) { Set(anchoredPosition_, v); }
  void set_sizeDelta(Vector2 v) { Set(sizeDelta_, v); }
  void set_localScale(Vector2 v) { Set(localScale_, v); }
  void set_localRotation(float degrees);
  // Both anchors at once, the common case of a stretched or pinned element.
  void SetAnchors(Vector2 min, Vector2 max) {
    set_anchorMin(min);
    set_anchorMax(max);
  }
  // The lower-left and upper-right corners' distances from their anchors (another view of
  // anchoredPosition and sizeDelta).
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void set_offsetMin(Vector2 v);
  void set_offsetMax(Vector2 v);
  // Sets sizeDelta so the rectangle has this size along one axis (0 = x, 1 = y), whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Results of the last layout (the canvas lays out before raycasts and before drawing).
  // The rectangle in local space: origin at the pivot, reference pixels.
  const Rect& rect() const { return rect_; }
  // Local space to drawable pixels (origin lower left, y up).
  const Affine2& localToScreen() const { return localToScreen_; }
  // Corners in drawable pixels: lower left, upper left, upper right, lower right.
  std::array<Vector2, 4> ScreenCorners() const;
  // The smallest axis-aligned rectangle round the screen corners.
  Rect screenRect() const;
  bool ContainsScreenPoint(Vector2 screen) const;
  // Drawable pixels to this element's local space; false when the element is squashed flat.
  bool ScreenToLocal(Vector2 screen, Vector2& local) const;

  // The parent's rectangle, or nullptr at a canvas root.
  RectTransform* parentRect() const;
  // Goes up each time the layout inputs change; layout groups and fitters watch it.
  uint64_t version() const { return version_; }
  // Goes up each time the laid-out rectangle or its placement on screen changes; graphics watch it.
  uint64_t geometryVersion() const { return geometryVersion_; }
  void MarkDirty() { ++version_, dirty_ = true; }

  // Lays this element out inside a parent rectangle given in the parent's local space, mapped to the
  // screen by parentToScreen; the canvas calls it top-down. True when the result changed.
  bool Apply(const Rect& parentRect, const Affine2& parentToScreen, bool parentChanged);
  // A canvas root fills the screen: `size` in reference pixels, `scale` pixels per reference pixel.
  bool ApplyAsRoot(Vector2 size, float scale);

 protected:
  // The canvas skips hidden elements, so whatever their parents went through while hidden (a
  // resized window) is caught up on when they show again.
  void OnEnable() override { MarkDirty(); }

 private:
  void Set(Vector2& field, Vector2 v) {
    if (field == v) return;
    field = v;
    MarkDirty();
  }
  bool Store(const Rect& rect, const Affine2& toScreen);

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 localScale_{1, 1};
  float localRotation_ = 0;

  Rect rect_;
  Affine2 localToScreen_;
  bool dirty_ = true;
  uint64_t version_ = 1;
  uint64_t geometryVersion_ = 1;
};

// The element's rectangle, added when missing: every interface node has one.
RectTransform& RectOf(SceneObject& object);

}  // namespace engine
