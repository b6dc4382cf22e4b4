/*
 * Works out a column count from the constraint or the available width, then derives rows, total
 * size and cell positions from it. PreferredSize and Arrange both go through Columns. A size
 * measured for a given width therefore matches the grid later laid out in that width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int count, float innerWidth) const {
  int n = std::max(count, 1);
  switch (constraint) {
    case Constraint::FixedColumnCount: return std::max(constraintCount, 1);
    case Constraint::FixedRowCount: {
      int rows = std::max(constraintCount, 1);
      // Rounds up so the last row may be partly filled: 7 children in 3 rows need (7 + 2) / 3 = 3
      // columns.
      return (n + rows - 1) / rows;
    }
    case Constraint::Flexible: break;
  }
  float step = cellSize.x + cellSpacing.x;
  // The last column has no gap after it, so one gap is added before dividing: width 320 with cells
  // of 100 and gaps of 10 gives 330 / 110 = 3.
  int fit = step > 0 ? static_cast<int>(std::floor((innerWidth + cellSpacing.x) / step)) : n;
  return std::clamp(fit, 1, n);
}

Vector2 GridLayoutGroup::PreferredSize(float widthHint) {
  int n = static_cast<int>(Children().size());
  // Without a width hint the grid aims for a square: 5 children give ceil(sqrt(5)) = 3 columns,
  // hence 2 rows.
  float inner = widthHint > 0 ? widthHint - padding.left - padding.right
                              : static_cast<float>(std::max(1, static_cast<int>(std::ceil(std::sqrt(n))))) *
                                    (cellSize.x + cellSpacing.x);
  int cols = Columns(n, inner);
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  auto extent = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };
  return {padding.left + padding.right + extent(std::min(cols, std::max(n, 1)), cellSize.x, cellSpacing.x),
          padding.top + padding.bottom + extent(rows, cellSize.y, cellSpacing.y)};
}

void GridLayoutGroup::Arrange(RectTransform& rect, const std::vector<RectTransform*>& children) {
  const Rect r = rect.rect();
  const float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
  int n = static_cast<int>(children.size());
  int cols = Columns(n, innerW);
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  int usedCols = std::min(cols, std::max(n, 1));
  float blockW = usedCols * cellSize.x + (usedCols - 1) * cellSpacing.x;
  float blockH = rows > 0 ? rows * cellSize.y + (rows - 1) * cellSpacing.y : 0;
  // Only spare room is shared out by the alignment; a block larger than the inner area starts at
  // the padding and overflows right and down.
  float x0 = padding.left + std::max(0.0f, innerW - blockW) * AlignX();
  float y0 = padding.top + std::max(0.0f, innerH - blockH) * AlignDown();
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    Place(*children[static_cast<size_t>(i)], x0 + col * (cellSize.x + cellSpacing.x),
          y0 + row * (cellSize.y + cellSpacing.y), cellSize.x, cellSize.y);
  }
}

}  // namespace engine
