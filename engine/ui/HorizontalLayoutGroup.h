#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (or, with `vertical`, a column from the top), `spacing` apart, the block
// aligned in the padded area by childAlignment.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;

  void Configure(TemplateReader& reader) override;
  void Arrange() override;
  Vec2 PreferredSize() const override;

 protected:
  bool vertical_ = false;
};

// The same, top to bottom.
class VerticalLayoutGroup : public HorizontalLayoutGroup {
 public:
  VerticalLayoutGroup() { vertical_ = true; }
};

}  // namespace engine
