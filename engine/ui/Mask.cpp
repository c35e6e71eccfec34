/*
 * Pushes a clip rectangle before the node's children are drawn and pops it after them, so Draw and
 * AfterChildren must run in pairs.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(Mask)

Rect Mask::ScreenRect(const Mat3& worldToScreen) const {
  Mat3 m = worldToScreen * node().LocalToWorld();
  Rect r = node().LocalRect();
  // All four corners are mapped, since under rotation any of them can be the outermost one.
  Vec2 p[4] = {m.Apply(r.Min()), m.Apply(r.Max()), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Mask::Draw(DrawContext& ctx) { ctx.list.PushClip(ScreenRect(ctx.worldToScreen)); }

void Mask::AfterChildren(DrawContext& ctx) { ctx.list.PopClip(); }

}  // namespace engine
