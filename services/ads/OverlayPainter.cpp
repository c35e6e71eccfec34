/*
 * Turns boxes, labels and discs into quads and triangle fans added to a draw list. Boxes and discs
 * go in without a texture, while labels are drawn from sprites held by the shared text cache.
 * Positions, boxes and radii arrive in pixels; a label's size alone is given in canvas units and
 * scaled here, so callers convert the rest with Units() first.
 */
#include "services/ads/OverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextCache.h"

namespace services {

OverlayPainter::OverlayPainter(engine::DrawList& list, engine::Renderer& renderer, engine::Vec2 screen)
    : list_(list), renderer_(renderer), screen_(screen), scale_(UnitScale(screen)) {}

// Takes the smaller of the two ratios so the whole reference area fits: 450 x 800 gives 0.625,
// while 1080 x 1280 gives min(1.5, 1) = 1. An empty screen yields 1, which keeps sizes from
// collapsing to zero.
float OverlayPainter::UnitScale(engine::Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return 1;
  return std::min(screen.x / 720.0f, screen.y / 1280.0f);
}

void OverlayPainter::Fill(engine::Rect box, engine::Color color) {
  const engine::Vec2 corners[4] = {
      {box.x, box.y}, {box.x + box.width, box.y}, {box.x + box.width, box.y + box.height}, {box.x, box.y + box.height}};
  list_.AddQuad(nullptr, corners, {0, 0, 1, 1}, color);
}

// The four strips lie inside the box, so the outline never reaches past the area that HitBox
// tests.
void OverlayPainter::Frame(engine::Rect box, float t, engine::Color color) {
  Fill({box.x, box.y, box.width, t}, color);
  Fill({box.x, box.y + box.height - t, box.width, t}, color);
  Fill({box.x, box.y, t, box.height}, color);
  Fill({box.x + box.width - t, box.y, t, box.height}, color);
}

engine::Vec2 OverlayPainter::Label(const std::string& text, engine::Vec2 centre, float sizeUnits, engine::Color color,
                                   float wrapWidth) {
  engine::TextCache::Key key;
  key.text = text;
  key.font = engine::TextCache::DefaultFont().string();
  // Rounded to a whole pixel size with a floor of 6: 40 units at scale 0.625 give 25, and 8 units
  // give 5, raised to 6.
  key.pixelSize = std::max(6, static_cast<int>(std::lround(Units(sizeUnits))));
  key.wrapPixels = static_cast<int>(wrapWidth);
  key.align = 1;
  auto sprite = engine::TextCache::Instance().Get(key);
  // Without a sprite or a texture nothing is drawn and the returned size is zero.
  if (!sprite) return {};
  const engine::Texture* texture = sprite->GetTexture(renderer_);
  if (!texture) return {};
  engine::Vec2 size = sprite->PixelSize();
  // Snaps the corner to whole pixels so the text is not blurred by sampling between texels.
  float x = std::round(centre.x - size.x / 2), y = std::round(centre.y - size.y / 2);
  const engine::Vec2 corners[4] = {{x, y}, {x + size.x, y}, {x + size.x, y + size.y}, {x, y + size.y}};
  list_.AddQuad(texture, corners, sprite->Uv(), color);
  return size;
}

void OverlayPainter::Disc(engine::Vec2 centre, float radius, engine::Color color, float fraction) {
  constexpr int kSegments = 48;
  // Segments shrink with the fraction, so a quarter disc gets 12. The minimum of 1 keeps the
  // division in the angle below defined.
  int segments = std::max(1, static_cast<int>(std::ceil(kSegments * std::clamp(fraction, 0.0f, 1.0f))));
  if (fraction <= 0) return;
  std::vector<engine::Vertex> v;
  std::vector<int> idx;
  v.push_back({centre, color, {0, 0}});
  // Runs one past the segment count, since n segments need n + 1 rim points; on a full disc the
  // last point closes the circle.
  for (int i = 0; i <= segments; ++i) {
    // Clockwise from twelve o'clock, as a countdown ring empties.
    float a = -1.5707963f + 6.2831853f * fraction * static_cast<float>(i) / segments;
    v.push_back({{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, color, {0, 0}});
  }
  // Vertex 0 is the centre and the rim starts at 1, so the last triangle ends on index segments +
  // 1, the final vertex.
  for (int i = 1; i <= segments; ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i + 1);
  }
  list_.AddTriangles(nullptr, v, idx);
}

}  // namespace services
