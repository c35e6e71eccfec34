#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Renderer;

// What a drawable sees while the canvas tree is walked.
struct DrawContext {
  DrawList& list;
  Renderer& renderer;
  Mat3 worldToScreen;  // world point to screen pixel, y down
  float alpha = 1;     // canvas-group alpha multiplied down the tree
  // Where drawing can show (y-down pixels, x, y the top-left): the screen within the clips of the
  // walk. Anything wholly outside it can be left out.
  Rect visible{-1e9f, -1e9f, 2e9f, 2e9f};

  // Screen corners (tl, tr, br, bl) of a rectangle in a node's local space.
  void Corners(const Node& node, Rect local, Vec2 out[4]) const;
  // The y-down screen box around a rectangle in a node's local space.
  Rect Bounds(const Node& node, Rect local) const;
  // Whether a y-down screen box has any part inside `visible`.
  bool Shows(Rect bounds) const;
};

// A component that draws on the canvas. Draw runs before the node's children, AfterChildren after
// them (for masks and groups that wrap their subtree).
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplied into `color` by controls (a pressed or disabled button) so that tweens and game
  // code keep `color` to themselves.
  Color stateTint = Color::White();

  void Configure(TemplateReader& reader) override;
  virtual void Draw(DrawContext& /*ctx*/) {}
  virtual void AfterChildren(DrawContext& /*ctx*/) {}
  // The y-down screen box of everything Draw (and the outline) would add, worked out without
  // making any picture; the walk skips the graphic when it lies wholly outside ctx.visible. None:
  // not known beforehand, never skipped.
  virtual std::optional<Rect> ScreenBounds(const DrawContext& /*ctx*/) const { return std::nullopt; }
  // Whether Draw would paint every pixel of `area` (y-down screen pixels) at full opacity, so that
  // nothing drawn before it can show there. Asked without drawing; false when unsure.
  virtual bool CoversOpaquely(const DrawContext& /*ctx*/, Rect /*area*/) const { return false; }
  // Whether a screen point (y down) hits this graphic; the rectangle by default.
  virtual bool HitTest(const Mat3& worldToScreen, Vec2 screenYDown) const;
  // The size the content asks for (canvas units), for fitters and layouts; zero when none.
  virtual Vec2 PreferredSize() const { return {}; }
  // color * stateTint with the canvas-group alpha of the walk.
  Color DrawColor(const DrawContext& ctx) const;

  // A control's face (set by the control); it is outlined while high contrast is on.
  bool outlined = false;
  static void SetHighContrast(bool on) { highContrast_ = on; }
  static bool HighContrast() { return highContrast_; }
  // A dark band with a light line inside it around the rectangle, so the edge shows on any
  // background; the canvas walk calls it after Draw.
  void DrawOutline(DrawContext& ctx) const;
  static constexpr float kOutlineWidth = 5;  // canvas units, of which the light line is 2
  // Faces fainter than this are hit areas, not something to outline.
  static constexpr float kOutlineMinAlpha = 0.35f;

 private:
  static inline bool highContrast_ = false;
};

}  // namespace engine
