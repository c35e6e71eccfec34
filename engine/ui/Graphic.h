#pragma once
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

  // Screen corners (tl, tr, br, bl) of a rectangle in a node's local space.
  void Corners(const Node& node, Rect local, Vec2 out[4]) const;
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
  // Whether a screen point (y down) hits this graphic; the rectangle by default.
  virtual bool HitTest(const Mat3& worldToScreen, Vec2 screenYDown) const;
  // The size the content asks for (canvas units), for fitters and layouts; zero when none.
  virtual Vec2 PreferredSize() const { return {}; }
  // color * stateTint with the canvas-group alpha of the walk.
  Color DrawColor(const DrawContext& ctx) const;
};

}  // namespace engine
