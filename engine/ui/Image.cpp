/*
 * Draws a sprite, or a plain coloured rectangle when there is none, as a simple, sliced or partly
 * filled picture. Draw settles the tint, texture and uv, takes the target from DrawRect, then adds
 * one quad or hands over to DrawSliced or DrawRadial, which rely on the checks it has already
 * made. ScreenBounds and CoversOpaquely answer the canvas walk's questions from the same geometry
 * without fetching a texture. PreferredSize and TakeLayoutInputs give layout the sprite's pixel
 * size and report when it changes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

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
  std::string kind;
  reader.Read("imageType", kind);  // "type" names the component itself
  // Unrecognised text leaves the type unchanged, and the same goes for the fill method below.
  if (kind == "Filled") type = Type::Filled;
  if (kind == "Sliced") type = Type::Sliced;
  reader.Read("sliceBorder", sliceBorder);
  std::string method;
  reader.Read("fillMethod", method);
  if (method == "Vertical") fillMethod = FillMethod::Vertical;
  if (method == "Radial360") fillMethod = FillMethod::Radial360;
  reader.Read("fillAmount", fillAmount);
  reader.Read("fillOrigin", fillOrigin);
  reader.Read("fillClockwise", fillClockwise);
  bool nativeSize = false;
  reader.Read("nativeSize", nativeSize);
  // This has to follow the reading of the sprite, since SetNativeSize does nothing without one.
  if (nativeSize) SetNativeSize();
}

void Image::SetNativeSize() {
  if (sprite) node().SetSize(sprite->PixelSize());
}

Vec2 Image::PreferredSize() const {
  LayoutRebuilder::Watch(*this, const_cast<Image&>(*this));
  return sprite ? sprite->PixelSize() : Vec2{};
}

// Records the size it compares, so each change is reported once. Having no sprite counts as size
// zero.
bool Image::TakeLayoutInputs() {
  // Only the size counts: a same-sized sprite swapped in asks for the same room.
  Vec2 size = sprite ? sprite->PixelSize() : Vec2{};
  if (size == seenSpriteSize_) return false;
  seenSpriteSize_ = size;
  return true;
}

// Fits the sprite's proportions inside the node's rectangle and shares out the spare room by the
// pivot. A square sprite in a 200 by 100 node is drawn 100 wide, and a pivot x of 0.5 moves it 50
// to the right. Empty sizes return the full rectangle, which avoids dividing by zero.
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

// Uses the whole node rectangle rather than DrawRect, because the outline follows the node's edge
// even where the fitted picture is smaller.
std::optional<Rect> Image::ScreenBounds(const DrawContext& ctx) const { return ctx.Bounds(node(), node().LocalRect()); }

// Each doubtful case must return false: a wrong true would make the walk drop graphics that still
// show behind this one.
bool Image::CoversOpaquely(const DrawContext& ctx, Rect area) const {
  if (DrawColor(ctx).a < 1) return false;
  if (sprite && !sprite->Opaque()) return false;
  // A pie cuts the corners between its edge points even when full.
  if (type == Type::Filled && (fillAmount < 1 || fillMethod == FillMethod::Radial360)) return false;
  Vec2 p[4];  // tl, tr, br, bl
  ctx.Corners(node(), DrawRect(), p);
  constexpr float kEps = 0.01f;
  auto same = [](float a, float b) { return std::fabs(a - b) <= kEps; };
  // Unturned (a mirror still covers the same box).
  if (!same(p[0].y, p[1].y) || !same(p[2].y, p[3].y) || !same(p[0].x, p[3].x) || !same(p[1].x, p[2].x)) return false;
  Rect b = ctx.Bounds(node(), DrawRect());
  return b.x <= area.x + kEps && b.y <= area.y + kEps && b.x + b.width >= area.x + area.width - kEps &&
         b.y + b.height >= area.y + area.height - kEps;
}

void Image::Draw(DrawContext& ctx) {
  Color tint = DrawColor(ctx);
  if (tint.a <= 0) return;
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  if (sprite) {
    texture = sprite->GetTexture(ctx.renderer);
    // Going on with a null texture would add a plain coloured quad in place of the picture.
    if (!texture) return;
    ctx.list.Keep(sprite);  // a sprite swapped before the list is drawn stays alive until then
    uv = sprite->Uv();
  }
  Rect r = DrawRect();
  // Sliced without a sprite or a positive border falls through to the plain quad, so DrawSliced
  // can use the sprite and divide by sliceBorder.
  if (type == Type::Sliced && sprite && sliceBorder > 0) return DrawSliced(ctx, texture, r, uv, tint);
  if (type == Type::Filled) {
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360) return DrawRadial(ctx, texture, r, uv, tint);
    // uv runs y down, the rectangle y up.
    if (fillMethod == FillMethod::Horizontal) {
      float w = r.width * f;
      if (fillOrigin == 1) {
        uv = {uv.x + uv.width * (1 - f), uv.y, uv.width * f, uv.height};
        r = {r.x + r.width - w, r.y, w, r.height};
      } else {
        uv.width *= f;
        r.width = w;
      }
    } else {
      float h = r.height * f;
      // Origin 1 keeps the top: uv already starts there, so only its height shrinks while the
      // rectangle moves up. Otherwise the bottom stays, and uv has to skip the first 1 - f of the
      // picture.
      if (fillOrigin == 1) {
        uv.height *= f;
        r = {r.x, r.y + r.height - h, r.width, h};
      } else {
        uv = {uv.x, uv.y + uv.height * (1 - f), uv.width, uv.height * f};
        r.height = h;
      }
    }
  }
  Vec2 corners[4];
  ctx.Corners(node(), r, corners);
  ctx.list.AddQuad(texture, corners, uv, tint);
}

void Image::DrawSliced(DrawContext& ctx, const Texture* texture, Rect r, Rect uv, Color tint) {
  Vec2 px = sprite->PixelSize();
  // Borders shrink together when the rectangle is smaller than two of them.
  float b = std::min({sliceBorder, r.width / 2, r.height / 2});
  // The uv border shrinks with the drawn one, so corners are cropped instead of squashed. With a
  // 64-pixel sprite, a border of 16 and a 20 by 40 rectangle, b is 10 and bu is 10/64 of the uv
  // width.
  float bu = px.x > 0 ? sliceBorder / px.x * uv.width * (b / sliceBorder) : 0;
  float bv = px.y > 0 ? sliceBorder / px.y * uv.height * (b / sliceBorder) : 0;
  float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
  float ys[4] = {r.y + r.height, r.y + r.height - b, r.y + b, r.y};  // top to bottom
  float us[4] = {uv.x, uv.x + bu, uv.x + uv.width - bu, uv.x + uv.width};
  float vs[4] = {uv.y, uv.y + bv, uv.y + uv.height - bv, uv.y + uv.height};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
      // The middle column or row vanishes when the borders meet, as in a rectangle exactly two
      // borders wide.
      if (cell.width <= 0 || cell.height <= 0) continue;
      Vec2 corners[4];
      ctx.Corners(node(), cell, corners);
      ctx.list.AddQuad(texture, corners, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, tint);
    }
  }
}

void Image::DrawRadial(DrawContext& ctx, const Texture* texture, Rect r, Rect uv, Color tint) {
  // A fan from the centre, cut where the fill ends; points on the rectangle's edge keep the
  // picture undistorted.
  constexpr int kSteps = 48;
  Mat3 m = ctx.worldToScreen * node().LocalToWorld();
  Vec2 c = r.Center();
  float f = Clamp01(fillAmount);
  auto edge = [&](float turn) {
    // Turn 0 points straight up; clockwise, a turn of 0.25 gives angle 0, the middle of the right
    // edge.
    float a = 3.14159265f / 2 - (fillClockwise ? 1 : -1) * turn * 2 * 3.14159265f;
    Vec2 d{std::cos(a), std::sin(a)};
    float sx = std::fabs(d.x) > 1e-6f ? (r.width / 2) / std::fabs(d.x) : 1e9f;
    float sy = std::fabs(d.y) > 1e-6f ? (r.height / 2) / std::fabs(d.y) : 1e9f;
    return c + d * std::min(sx, sy);
  };
  auto vertex = [&](Vec2 p) {
    float u = (p.x - r.x) / r.width, v = 1 - (p.y - r.y) / r.height;
    return Vertex{m.Apply(p), tint, {uv.x + u * uv.width, uv.y + v * uv.height}};
  };
  // A quarter fill takes 12 steps, so 14 vertices and 36 indices. The clamp on f caps steps at 48,
  // which exactly fills both arrays.
  int steps = std::max(1, static_cast<int>(std::ceil(kSteps * f)));
  Vertex verts[kSteps + 2];
  int idx[kSteps * 3];
  verts[0] = vertex(c);
  // Dividing f itself into steps puts the last point exactly at the fill's end, so the edge moves
  // smoothly as the amount changes.
  for (int i = 0; i <= steps; ++i) verts[i + 1] = vertex(edge(f * i / steps));
  for (int i = 0; i < steps; ++i) {
    idx[i * 3] = 0;
    idx[i * 3 + 1] = i + 1;
    idx[i * 3 + 2] = i + 2;
  }
  ctx.list.AddTriangles(texture, {verts, static_cast<size_t>(steps + 2)}, {idx, static_cast<size_t>(steps * 3)});
}

}  // namespace engine
