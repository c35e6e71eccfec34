#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine {
class DrawList;
class Renderer;
}  // namespace engine

namespace services {

// Draws the stand-ins' overlays straight into the frame's draw list, in screen pixels with y
// down. Overlays sit above every canvas and run while the game's frames are suspended, so they
// cannot be canvas nodes; a handful of boxes and labels is all they need.
class OverlayPainter {
 public:
  OverlayPainter(engine::DrawList& list, engine::Renderer& renderer, engine::Vec2 screen);

  // Canvas units (720 x 1280 reference, the scaler's rule) to pixels, so overlays match the game.
  static float UnitScale(engine::Vec2 screen);
  float Units(float canvasUnits) const { return canvasUnits * scale_; }

  // `box`: x, y top-left, y down.
  void Fill(engine::Rect box, engine::Color color);
  void Frame(engine::Rect box, float thickness, engine::Color color);
  // Centred on `centre`; size in canvas units. Returns the drawn size in pixels.
  engine::Vec2 Label(const std::string& text, engine::Vec2 centre, float sizeUnits, engine::Color color,
                     float wrapWidth = 0);
  void Disc(engine::Vec2 centre, float radius, engine::Color color, float fraction = 1);

  engine::Vec2 Screen() const { return screen_; }

 private:
  engine::DrawList& list_;
  engine::Renderer& renderer_;
  engine::Vec2 screen_;
  float scale_;
};

// The screen a tap lands on. Hit boxes follow it, not the size last drawn: a headless run
// never draws, and a tap may come between a resize and the next frame.
inline engine::Vec2 ScreenNow() {
  return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// y-down box hit test.
inline bool HitBox(engine::Rect box, engine::Vec2 p) {
  return p.x >= box.x && p.x <= box.x + box.width && p.y >= box.y && p.y <= box.y + box.height;
}

}  // namespace services
