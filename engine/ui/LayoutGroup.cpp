/*
 * Holds what the kinds of layout group share: reading the common fields, noticing when they
 * change, measuring children and placing them. A group's Arrange can take LayoutChildren, ask
 * ChildSize for each, and hand Place a rectangle inside Area. Sizes and positions are written when
 * they differ, so repeating a settled layout changes nothing.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Graphic.h"

namespace engine {

void LayoutGroup::Configure(TemplateReader& reader) {
  std::vector<float> pad;
  reader.Read("padding", pad);  // left, right, top, bottom
  if (pad.size() == 4) padding = {pad[0], pad[1], pad[2], pad[3]};
  std::string align;
  reader.Read("childAlignment", align);
  ParseTextAnchor(align, childAlignment);
  reader.Read("controlChildSize", controlChildSize);
}

// Answers true once per change, since the new values are stored as seen. A group with fields of
// its own must return them from OwnParams, or changes to them go unnoticed.
bool LayoutGroup::TakeLayoutInputs() {
  std::array<float, 6> base{padding.left,
                            padding.right,
                            padding.top,
                            padding.bottom,
                            static_cast<float>(childAlignment),
                            controlChildSize ? 1.0f : 0.0f};
  Params own = OwnParams();
  if (base == seenBase_ && own == seenOwn_) return false;
  seenBase_ = base;
  seenOwn_ = own;
  return true;
}

// An enabled group decides alone; otherwise the largest graphic counts on each axis, so 120 by 30
// and 64 by 64 give 120 by 64.
Vec2 LayoutGroup::PreferredSizeOf(const Node& node) {
  if (auto* g = node.GetComponent<LayoutGroup>(); g && g->Enabled()) {
    LayoutRebuilder::Watch(*g, *g);
    return g->PreferredSize();
  }
  Vec2 best{};
  bool any = false;
  for (auto& c : node.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (!graphic || !graphic->Enabled()) continue;
    Vec2 p = graphic->PreferredSize();
    if (p.x <= 0 && p.y <= 0) continue;
    best = {std::max(best.x, p.x), std::max(best.y, p.y)};
    any = true;
  }
  return any ? best : node.Size();
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
  std::vector<Node*> out;
  for (auto& child : node().Children()) {
    if (child->ActiveSelf() && !child->DestroyPending()) out.push_back(child.get());
  }
  return out;
}

Vec2 LayoutGroup::ChildSize(const Node& child) const {
  return controlChildSize ? PreferredSizeOf(child) : child.Size();
}

// y points up, so the bottom padding moves the origin and the top padding just shortens the
// height.
Rect LayoutGroup::Area() const {
  Rect r = node().LocalRect();
  return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
          r.height - padding.top - padding.bottom};
}

void LayoutGroup::Place(Node& child, Vec2 min, Vec2 size) {
  child.SetArranged();
  Vec2 has = child.Size();
  // Size is anchor span plus delta: rounding may leave it a hair off what was set.
  if (std::fabs(has.x - size.x) > 1e-4f || std::fabs(has.y - size.y) > 1e-4f) child.SetSize(size);
  Vec2 pivot = child.Pivot();
  // The position is the pivot's: min (10, 5), size (40, 20) and pivot (0.5, 0.5) give (30, 15).
  Vec2 want = min + size * pivot;
  Vec3 now = child.LocalPosition();
  // Positions are recomputed every frame: only a real change marks the subtree dirty.
  if (std::fabs(now.x - want.x) > 1e-4f || std::fabs(now.y - want.y) > 1e-4f) child.SetLocalPosition({want, now.z});
}

}  // namespace engine
