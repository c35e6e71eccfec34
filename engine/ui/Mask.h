#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// Clips its node's subtree to the node's rectangle, for drawing and for ray casts. The clip is
// the rectangle's screen bounds, so a rotated mask clips to its bounding box.
class Mask : public Graphic {
 public:
  Mask() { raycastTarget = false; }
  void Draw(DrawContext& ctx) override;
  void AfterChildren(DrawContext& ctx) override;
  bool HitTest(const Mat3&, Vec2) const override { return false; }
  // The clip in y-down screen pixels.
  Rect ScreenRect(const Mat3& worldToScreen) const;
};

}  // namespace engine
