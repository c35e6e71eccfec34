#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// A picture (or a solid colour without one) filling its node's rectangle. Filled images show a
// part of the picture: a bar growing from one side, or a pie growing from the top.
class Image : public Graphic, public LayoutSource {
 public:
  // Sliced: the sprite's corners keep their size (`sliceBorder`, sprite pixels drawn as canvas
  // units) and the middle stretches, so one rounded picture serves panels of every size.
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: ignored (from the top).
  int fillOrigin = 0;
  bool fillClockwise = true;
  float sliceBorder = 0;

  void Configure(TemplateReader& reader) override;
  void Draw(DrawContext& ctx) override;
  // Sets the node's size to the sprite's pixel size.
  void SetNativeSize();
  // The rectangle drawn, inside the node's rectangle (smaller with preserveAspect).
  Rect DrawRect() const;
  // The sprite's size, once a layout asked for it; a sprite of another size then lays the canvas out again.
  Vec2 PreferredSize() const override;
  bool TakeLayoutInputs() override;
  // The node's rectangle (the outline's), which holds every kind of fill.
  std::optional<Rect> ScreenBounds(const DrawContext& ctx) const override;
  // A solid colour, or a picture known to have no transparent pixel, at full alpha, drawn whole,
  // unturned and over all of `area`.
  bool CoversOpaquely(const DrawContext& ctx, Rect area) const override;

 private:
  Vec2 seenSpriteSize_{};  // what the layout last read
  void DrawSliced(DrawContext& ctx, const Texture* texture, Rect r, Rect uv, Color tint);
  void DrawRadial(DrawContext& ctx, const Texture* texture, Rect r, Rect uv, Color tint);
};

}  // namespace engine
