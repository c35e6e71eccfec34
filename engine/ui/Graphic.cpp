#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/resources/Template.h"

namespace engine {

void DrawContext::Corners(const Node& node, Rect r, Vec2 out[4]) const {
  Mat3 m = worldToScreen * node.LocalToWorld();
  out[0] = m.Apply({r.x, r.y + r.height});
  out[1] = m.Apply({r.x + r.width, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y});
  out[3] = m.Apply({r.x, r.y});
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
  Color c = color * stateTint;
  c.a *= ctx.alpha;
  return c;
}

void Graphic::Configure(TemplateReader& reader) {
  reader.Read("color", color);
  reader.Read("raycastTarget", raycastTarget);
}

bool Graphic::HitTest(const Mat3& worldToScreen, Vec2 screenYDown) const {
  Mat3 m = worldToScreen * node().LocalToWorld();
  if (std::fabs(m.Determinant()) < 1e-12f) return false;  // scaled to nothing
  Vec2 local = m.Inverse().Apply(screenYDown);
  return node().LocalRect().Contains(local);
}

}  // namespace engine
