#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture (or a solid colour without one) filling its node's rectangle.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;

  void Configure(TemplateReader& reader) override;
  void Draw(DrawContext& ctx) override;
  // Sets the node's size to the sprite's pixel size.
  void SetNativeSize();
  // The rectangle drawn, inside the node's rectangle (smaller with preserveAspect).
  Rect DrawRect() const;
};

}  // namespace engine
