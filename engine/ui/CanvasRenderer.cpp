#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// One walk over every canvas, either to find the last graphic that hides everything before it
// (probe: nothing is drawn or made) or to draw. Both passes number the graphics they reach the
// same way, so the probe's answer names a graphic of the draw.
struct Walker {
  Rect screen;
  bool probe = false;
  size_t next = 0;        // graphics reached so far
  size_t firstShown = 0;  // draw: graphics numbered below it are hidden
  size_t lastCover = 0;   // probe: one past the last covering graphic, 0 if none

  void Walk(Node& node, DrawContext& ctx) {
    if (!node.ActiveInHierarchy() || node.DestroyPending()) return;
    const float alpha = ctx.alpha;
    const Rect visible = ctx.visible;
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->Enabled()) {
      ctx.alpha *= group->alpha;
      if (ctx.alpha <= 0) {  // nothing below can show
        ctx.alpha = alpha;
        return;
      }
    }
    std::vector<Graphic*> drawn;
    for (auto& c : node.Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->Enabled()) continue;
      if (auto* mask = dynamic_cast<Mask*>(g)) {
        // Clips are kept even above a cover, so what is drawn keeps the clip it always had.
        ctx.visible = Intersect(ctx.visible, mask->ScreenRect(ctx.worldToScreen));
        if (!probe) {
          mask->Draw(ctx);
          drawn.push_back(mask);
        }
        continue;
      }
      if (std::optional<Rect> b = g->ScreenBounds(ctx); b && !ctx.Shows(*b)) continue;
      const size_t index = next++;
      if (probe) {
        if (Contains(ctx.visible, screen) && g->CoversOpaquely(ctx, screen)) lastCover = index + 1;
        continue;
      }
      if (index < firstShown) continue;
      g->Draw(ctx);
      if (g->outlined && Graphic::HighContrast()) g->DrawOutline(ctx);
      drawn.push_back(g);
    }
    // Under a clip with nothing left on screen no child can show.
    if (ctx.visible.width > 0 && ctx.visible.height > 0)
      for (auto& child : node.Children()) Walk(*child, ctx);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) (*it)->AfterChildren(ctx);
    ctx.alpha = alpha;
    ctx.visible = visible;
  }

  void WalkCanvases(DrawList& list, Renderer& renderer) {
    for (Canvas* canvas : Canvas::All()) {
      DrawContext ctx{list, renderer, canvas->WorldToScreen(), 1, screen};
      // The bars beside a fixed layout stay empty: what lies past the canvas edge is not shown.
      const bool bars = canvas->Letterboxed();
      if (bars) {
        if (!probe) list.PushClip(canvas->ScreenRect());
        ctx.visible = Intersect(ctx.visible, canvas->ScreenRect());
      }
      Walk(canvas->node(), ctx);
      if (bars && !probe) list.PopClip();
    }
  }
};

}  // namespace

void CanvasRenderer::Build(World& world, Renderer& renderer, DrawList& list, bool hidden) {
  (void)world;
  for (Canvas* canvas : Canvas::All()) {
    canvas->UpdateLayout();
  }
  if (hidden) return;
  const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Walker probe{screen, true};
  probe.WalkCanvases(list, renderer);
  Walker draw{screen, false};
  draw.firstShown = probe.lastCover > 0 ? probe.lastCover - 1 : 0;
  draw.WalkCanvases(list, renderer);
}

}  // namespace engine
