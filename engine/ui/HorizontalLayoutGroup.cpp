/*
 * Lines up children along one axis, chosen by vertical_, using sizes from the base class.
 * PreferredSize and Arrange add up the same length of sizes, gaps and leading slots, so a change
 * to one needs the same change in the other.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(HorizontalLayoutGroup)
POMELLE_REGISTER_COMPONENT(VerticalLayoutGroup)

float HorizontalLayoutGroup::Leading(Vec2 firstSize) const {
  if (leadingSlots <= 0) return 0;
  // Every skipped slot costs a size and a gap: 3 slots before a first child 40 long, with spacing
  // 10, take 150.
  return leadingSlots * ((vertical_ ? firstSize.y : firstSize.x) + spacing);
}

void HorizontalLayoutGroup::Configure(TemplateReader& reader) {
  LayoutGroup::Configure(reader);
  reader.Read("spacing", spacing);
}

Vec2 HorizontalLayoutGroup::PreferredSize() const {
  float along = 0, across = 0;
  auto children = LayoutChildren();
  for (Node* c : children) {
    Vec2 s = ChildSize(*c);
    along += vertical_ ? s.y : s.x;
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  // Without this check size() - 1, being unsigned, would wrap to a huge number for an empty group.
  if (!children.empty()) {
    along += spacing * (children.size() - 1);
    along += Leading(ChildSize(*children.front()));
  }
  float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
  return vertical_ ? Vec2{across + padX, along + padY} : Vec2{along + padX, across + padY};
}

void HorizontalLayoutGroup::Arrange() {
  auto children = LayoutChildren();
  if (children.empty()) return;
  Rect area = Area();
  std::vector<Vec2> sizes;
  float total = spacing * (children.size() - 1);
  for (Node* c : children) {
    sizes.push_back(ChildSize(*c));
    total += vertical_ ? sizes.back().y : sizes.back().x;
  }
  const float lead = Leading(sizes.front());
  total += lead;
  float ax = AnchorX(childAlignment), ay = AnchorY(childAlignment);
  if (!vertical_) {
    // With 300 of width, a total of 200 and ax 0.5, the block starts 50 in.
    float x = area.x + (area.width - total) * ax + lead;
    for (size_t i = 0; i < children.size(); ++i) {
      Vec2 s = sizes[i];
      Place(*children[i], {x, area.y + (area.height - s.y) * ay}, s);
      x += s.x + spacing;
    }
    return;
  }
  // The cursor starts at the block's top edge and moves down as y falls.
  float top = area.y + area.height - (area.height - total) * (1 - ay) - lead;
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 s = sizes[i];
    Place(*children[i], {area.x + (area.width - s.x) * ax, top - s.y}, s);
    top -= s.y + spacing;
  }
}

}  // namespace engine
