#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (or, with `vertical`, a column from the top), `spacing` apart, the block
// aligned in the padded area by childAlignment.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // The children stand for the slots from this one on of a longer row whose other entries have no
  // node (a windowed list); each slot before them takes the first child's size.
  int leadingSlots = 0;

  void Configure(TemplateReader& reader) override;
  void Arrange() override;
  Vec2 PreferredSize() const override;

 protected:
  Params OwnParams() const override { return {spacing, static_cast<float>(leadingSlots)}; }
  // Length taken by the leading slots along the row.
  float Leading(Vec2 firstSize) const;
  bool vertical_ = false;
};

// The same, top to bottom.
class VerticalLayoutGroup : public HorizontalLayoutGroup {
 public:
  VerticalLayoutGroup() { vertical_ = true; }
};

}  // namespace engine
