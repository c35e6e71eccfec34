/*
 * Measures and draws a label using pictures from the shared text cache. Layout goes through
 * PreferredSize, which works in canvas units and registers the label for watching;
 * TakeLayoutInputs then reports later changes to the polling rebuilder. Draw asks the cache for a
 * separate picture at the screen's pixel size and scales it back to local units. Both paths share
 * FontPath, ShownSize and Wraps, so the global size scale affects measuring and drawing alike.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/StaticState.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/TextCache.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(Text)

namespace {
const bool kResetScale = (StaticState::OnReset([] { Text::SetSizeScale(1); }), true);
// Anchors run row by row in threes, so the remainder is the column: LowerCenter is 7, and 7 % 3 =
// 1, centre.
int LineAlign(TextAnchor a) { return static_cast<int>(a) % 3; }
}  // namespace

void Text::Configure(TemplateReader& reader) {
  Graphic::Configure(reader);
  reader.Read("text", text);
  reader.Read("fontSize", fontSize);
  reader.Read("font", font);
  std::string align;
  reader.Read("alignment", align);
  ParseTextAnchor(align, alignment);
  reader.Read("wrap", wrap);
}

void Text::SetSizeScale(float scale) {
  float now = scale > 0 ? scale : 1;
  if (now == sizeScale_) return;
  sizeScale_ = now;
  Node::LayoutChanged();
}

// Size and wrapping are compared after scaling, so a new global scale counts as a change even when
// no field was assigned.
bool Text::TakeLayoutInputs() {
  float size = ShownSize();
  bool wraps = Wraps();
  if (text == seenText_ && font == seenFont_ && size == seenSize_ && wraps == seenWrap_ && alignment == seenAlignment_)
    return false;
  seenText_ = text;
  seenFont_ = font;
  seenSize_ = size;
  seenWrap_ = wraps;
  seenAlignment_ = alignment;
  return true;
}

const std::string& Text::FontPath() const {
  // The initial "\x01" differs from an empty name, so the default font is resolved on first use
  // too.
  if (resolvedFor_ != font) {
    auto path = font.empty() ? std::filesystem::path() : Resources::Resolve(font, {".ttf", ".otf"});
    resolvedPath_ = path.empty() ? TextCache::DefaultFont().string() : path.string();
    resolvedFor_ = font;
  }
  return resolvedPath_;
}

Vec2 Text::PreferredSize() const {
  LayoutRebuilder::Watch(*this, const_cast<Text&>(*this));
  auto& cache = TextCache::Instance();
  const std::string& path = FontPath();
  int px = std::max(1, static_cast<int>(std::lround(ShownSize())));
  if (text.empty()) return {0, static_cast<float>(cache.LineHeight(path, px))};
  auto line = cache.Get({text, path, px, 0, LineAlign(alignment)});
  if (!line) return {};
  Vec2 size = line->PixelSize();
  float width = node().Size().x;
  // Only the height comes from the wrapped picture: a 500-wide line in a 200-wide node still
  // reports width 500.
  if (Wraps() && width > 0 && size.x > width) {
    if (auto wrapped = cache.Get({text, path, px, static_cast<int>(width), LineAlign(alignment)})) {
      size.y = wrapped->PixelSize().y;
    }
  }
  return size;
}

float Text::MeasureWidth(const std::string& s) const {
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  return static_cast<float>(TextCache::Instance().Width(FontPath(), px, s));
}

void Text::Draw(DrawContext& ctx) {
  if (text.empty()) return;
  Color tint = DrawColor(ctx);
  if (tint.a <= 0) return;
  Mat3 m = ctx.worldToScreen * node().LocalToWorld();
  // Lengths of the transformed axes, so rotation does not alter the scale; near-zero ones are
  // rejected before the divisions below.
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  if (sx <= 1e-6f || sy <= 1e-6f) return;
  Rect r = node().LocalRect();
  int px = std::clamp(static_cast<int>(std::lround(ShownSize() * sy)), 1, 512);
  int wrapPx = Wraps() ? static_cast<int>(std::floor(r.width * sx)) : 0;
  auto sprite = TextCache::Instance().Get({text, FontPath(), px, std::max(0, wrapPx), LineAlign(alignment)});
  if (!sprite) return;
  const Texture* texture = sprite->GetTexture(ctx.renderer);
  if (!texture) return;
  // The cache may evict this picture later in the same walk, when a frame shows more texts than
  // it holds.
  ctx.list.Keep(sprite);
  Vec2 size = sprite->PixelSize();
  float w = size.x / sx, h = size.y / sy;
  // The anchor shares out the spare space: a 120-wide picture centred in 200 starts 40 in. An
  // oversized one gets a negative offset and overhangs.
  Rect placed{r.x + (r.width - w) * AnchorX(alignment), r.y + (r.height - h) * AnchorY(alignment), w, h};
  Vec2 corners[4];
  ctx.Corners(node(), placed, corners);
  ctx.list.AddQuad(texture, corners, {0, 0, 1, 1}, tint);
}

}  // namespace engine
