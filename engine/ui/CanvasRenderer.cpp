#include "engine/ui/CanvasRenderer.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

void Walk(Node& node, DrawContext& ctx) {
  if (!node.ActiveInHierarchy() || node.DestroyPending()) return;
  float alpha = ctx.alpha;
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
    if (g && g->Enabled()) {
      g->Draw(ctx);
      if (g->outlined && Graphic::HighContrast()) g->DrawOutline(ctx);
      drawn.push_back(g);
    }
  }
  for (auto& child : node.Children()) Walk(*child, ctx);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) (*it)->AfterChildren(ctx);
  ctx.alpha = alpha;
}

}  // namespace

void CanvasRenderer::Build(World& world, Renderer& renderer, DrawList& list) {
  (void)world;
  for (Canvas* canvas : Canvas::All()) {
    canvas->UpdateLayout();
    DrawContext ctx{list, renderer, canvas->WorldToScreen(), 1};
    // The bars beside a fixed layout stay empty: what lies past the canvas edge is not shown.
    bool bars = canvas->Letterboxed();
    if (bars) list.PushClip(canvas->ScreenRect());
    Walk(canvas->node(), ctx);
    if (bars) list.PopClip();
  }
}

}  // namespace engine
