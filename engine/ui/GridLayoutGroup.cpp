/*
 * Places layout children in equal cells, row by row from the top left. Columns settles the column
 * count, and PreferredSize and Arrange both derive the rows and the block's size from it by the
 * same formulas, so a change to one must be made in the other.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::Configure(TemplateReader& reader) {
  LayoutGroup::Configure(reader);
  reader.Read("cellSize", cellSize);
  reader.Read("spacing", spacing);
  std::string c;
  reader.Read("constraint", c);
  if (c == "FixedColumnCount") constraint = Constraint::FixedColumnCount;
  if (c == "FixedRowCount") constraint = Constraint::FixedRowCount;
  reader.Read("constraintCount", constraintCount);
}

int GridLayoutGroup::Columns(int n) const {
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return count;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (n + count - 1) / count);
    case Constraint::Flexible:
      break;
  }
  float width = Area().width;
  // A row has one gap fewer than cells, so one spacing is added to the width: 320 with cells of
  // 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a column
  // that just fits.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int n = static_cast<int>(LayoutChildren().size());
  int cols = std::max(1, std::min(n, Columns(n)));
  int rows = n == 0 ? 0 : (n + Columns(n) - 1) / Columns(n);
  float w = cols * cellSize.x + (cols - 1) * spacing.x;
  float h = rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
  auto children = LayoutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns = Columns(n);
  int usedCols = std::min(n, columns);
  int rows = (n + columns - 1) / columns;
  Rect area = Area();
  float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float left = area.x + (area.width - blockW) * AnchorX(childAlignment);
  // The upper edge of the block, as y grows upward: an AnchorY of 1 puts it at the area's top, 0
  // rests the block on the bottom.
  float top = area.y + area.height - (area.height - blockH) * (1 - AnchorY(childAlignment));
  for (int i = 0; i < n; ++i) {
    int col = i % columns, row = i / columns;
    Vec2 min{left + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - cellSize.y};
    Place(*children[i], min, cellSize);
  }
}

}  // namespace engine
