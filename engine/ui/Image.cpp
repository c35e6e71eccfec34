#include "engine/ui/Image.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Template.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(Image)

void Image::Configure(TemplateReader& reader) {
  Graphic::Configure(reader);
  reader.Read("sprite", sprite);
  reader.Read("preserveAspect", preserveAspect);
  bool nativeSize = false;
  reader.Read("nativeSize", nativeSize);
  if (nativeSize) SetNativeSize();
}

void Image::SetNativeSize() {
  if (sprite) node().SetSize(sprite->PixelSize());
}

Rect Image::DrawRect() const {
  Rect r = node().LocalRect();
  if (!preserveAspect || !sprite) return r;
  Vec2 px = sprite->PixelSize();
  if (px.x <= 0 || px.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = px.x / px.y;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * node().Pivot().x, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * node().Pivot().y, r.width, h};
}

void Image::Draw(DrawContext& ctx) {
  Color tint = color;
  tint.a *= ctx.alpha;
  if (tint.a <= 0) return;
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  if (sprite) {
    texture = sprite->GetTexture(ctx.renderer);
    if (!texture) return;
    uv = sprite->Uv();
  }
  Vec2 corners[4];
  ctx.Corners(node(), DrawRect(), corners);
  ctx.list.AddQuad(texture, corners, uv, tint);
}

}  // namespace engine
