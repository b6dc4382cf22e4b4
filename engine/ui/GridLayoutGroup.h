#pragma once
// Children in a grid of equal cells, filled row by row from the upper left.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  THRONG_COMPONENT(GridLayoutGroup)
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};  // reference pixels
  Vector2 cellSpacing;         // reference pixels between columns (x) and rows (y)
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // columns or rows when fixed, >= 1

  Vector2 PreferredSize(float widthHint) override;
  // Columns for `count` children in an inner width (Flexible: as many as fit, at least one).
  int Columns(int count, float innerWidth) const;

 protected:
  void Arrange(RectTransform& rect, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
