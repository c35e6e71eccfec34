#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of `cellSize`, row by row from the upper left; each child takes the cell's
// size. Columns: a fixed count, rows fixed (columns follow), or as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Configure(TemplateReader& reader) override;
  void Arrange() override;
  Vec2 PreferredSize() const override;
  int Columns(int childCount) const;

 protected:
  Params OwnParams() const override {
    return {cellSize.x,
            cellSize.y,
            spacing.x,
            spacing.y,
            static_cast<float>(constraint),
            static_cast<float>(constraintCount)};
  }
};

}  // namespace engine
