/*
 * Maps rectangles in a node's local space to the screen and holds what graphics share: the tint,
 * the hit test and the high-contrast outline. Corners does the mapping, Bounds boxes its result,
 * and Shows tests such a box against the visible area, which lets the canvas walk skip a graphic
 * before Draw. The contrast flag is static, so one switch affects every graphic marked as
 * outlined.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/StaticState.h"
#include "engine/resources/Template.h"

namespace engine {

void DrawContext::Corners(const Node& node, Rect r, Vec2 out[4]) const {
  // Local y runs up and screen y down, so the top corners come from r.y + r.height.
  Mat3 m = worldToScreen * node.LocalToWorld();
  out[0] = m.Apply({r.x, r.y + r.height});
  out[1] = m.Apply({r.x + r.width, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y});
  out[3] = m.Apply({r.x, r.y});
}

Rect DrawContext::Bounds(const Node& node, Rect local) const {
  Vec2 p[4];
  Corners(node, local, p);
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  // Taking the extremes of all four corners keeps the box right for turned and mirrored nodes: a
  // 100 by 100 square turned 45 degrees gives about 141 by 141.
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool DrawContext::Shows(Rect b) const {
  // A box that only touches the edge covers no pixel centre inside it; the slack absorbs the
  // float error of the canvas transform, far below the rasteriser's sub-pixel grid.
  constexpr float kSlack = 1e-3f;
  return visible.width > 0 && visible.height > 0 && b.x < visible.x + visible.width - kSlack &&
         b.x + b.width > visible.x + kSlack && b.y < visible.y + visible.height - kSlack &&
         b.y + b.height > visible.y + kSlack;
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
  Color c = color * stateTint;
  // Only the alpha takes the group fade; red, green and blue stay as tinted.
  c.a *= ctx.alpha;
  return c;
}

namespace {
// Initialising this constant registers the reset callback; the comma expression merely supplies a
// value to store.
const bool kResetContrast = (StaticState::OnReset([] { Graphic::SetHighContrast(false); }), true);

// Four bands just inside `r`, `width` thick.
void Frame(DrawContext& ctx, const Node& node, Rect r, float width, Color color) {
  // Capping the width at half the shorter side keeps the side bands from getting a negative
  // height. They also stop short of the top and bottom bands, so a translucent colour is not
  // blended twice at the corners.
  width = std::min(width, std::min(r.width, r.height) * 0.5f);
  const Rect bands[4] = {{r.x, r.y, r.width, width},
                         {r.x, r.y + r.height - width, r.width, width},
                         {r.x, r.y + width, width, r.height - 2 * width},
                         {r.x + r.width - width, r.y + width, width, r.height - 2 * width}};
  Vec2 corners[4];
  for (const Rect& band : bands) {
    ctx.Corners(node, band, corners);
    ctx.list.AddQuad(nullptr, corners, {0, 0, 1, 1}, color);
  }
}

}  // namespace

void Graphic::DrawOutline(DrawContext& ctx) const {
  // The alpha includes the group fade, so a face fading out loses its outline once it drops below
  // 0.35.
  float alpha = DrawColor(ctx).a;
  if (alpha < kOutlineMinAlpha) return;
  Rect r = node().LocalRect();
  if (r.width <= 0 || r.height <= 0) return;
  Frame(ctx, node(), r, kOutlineWidth, {0.08f, 0.05f, 0.1f, alpha});
  constexpr float kLight = 2;
  // The inset is 5 - 2 = 3 units, so a 100 by 40 rectangle gives 94 by 34. The light line, drawn
  // second, covers the innermost 2 units of the dark band and leaves 3 dark outside it.
  Rect inner{r.x + kOutlineWidth - kLight, r.y + kOutlineWidth - kLight, r.width - 2 * (kOutlineWidth - kLight),
             r.height - 2 * (kOutlineWidth - kLight)};
  if (inner.width > 0 && inner.height > 0) Frame(ctx, node(), inner, kLight, {1, 1, 1, alpha});
}

void Graphic::Configure(TemplateReader& reader) {
  reader.Read("color", color);
  reader.Read("raycastTarget", raycastTarget);
}

bool Graphic::HitTest(const Mat3& worldToScreen, Vec2 screenYDown) const {
  Mat3 m = worldToScreen * node().LocalToWorld();
  // A collapsed matrix has no usable inverse, so this test must come before Inverse.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;  // scaled to nothing
  Vec2 local = m.Inverse().Apply(screenYDown);
  return node().LocalRect().Contains(local);
}

}  // namespace engine
