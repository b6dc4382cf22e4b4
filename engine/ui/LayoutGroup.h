#pragma once
// Base of the components that place their children: padding, spacing, where the block sits, and
// re-arranging only when the element or a child changed.

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;  // reference pixels
};

class LayoutGroup : public Component, public LayoutController {
 public:
  RectOffset padding;
  float spacing = 0;  // reference pixels between children
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Padding plus what the children would like; widthHint > 0 is the width the group will get.
  virtual Vector2 PreferredSize(float widthHint) = 0;
  void ArrangeChildren(RectTransform& rect, bool rectChanged) override;
  // Forces the next layout walk to place the children again (after editing fields).
  void SetDirty() { seen_.clear(); }

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);
  virtual void Arrange(RectTransform& rect, const std::vector<RectTransform*>& children) = 0;
  // The children that take part in layout, in sibling order.
  const std::vector<RectTransform*>& Children();
  // Places a child's upper-left corner at (x, down) from the parent's upper-left corner.
  static void Place(RectTransform& child, float x, float down, float width, float height);
  // Fractions for childAlignment: 0 left / top, 0.5 centre, 1 right / bottom.
  float AlignX() const;
  float AlignDown() const;

 private:
  bool Changed(RectTransform& rect);
  std::vector<RectTransform*> children_;
  std::vector<std::pair<uint64_t, uint64_t>> seen_;  // (child's id, its version) after the last arrangement
};

// Children in a row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  bool childControlWidth = true;  // set the children's sizes from their preferred sizes
  bool childControlHeight = true;
  bool childForceExpandWidth = false;  // share the space left over among the controlled children
  bool childForceExpandHeight = false;

  Vector2 PreferredSize(float widthHint) override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}
  void Arrange(RectTransform& rect, const std::vector<RectTransform*>& children) override;

 private:
  int axis_;                    // 0 horizontal, 1 vertical
  std::vector<Vector2> sizes_;  // per child: along the axis, across it
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  THRONG_COMPONENT(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  THRONG_COMPONENT(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine
