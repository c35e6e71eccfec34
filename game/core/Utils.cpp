/*
 * Small static helpers that shrink an image's node to fit a square, put a number into a text
 * template and empty a node of its children.
 */
#include "game/core/Utils.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

POMELLE_REGISTER_COMPONENT(Utils)

void Utils::SetScaleImg(engine::Image* img, int size) {
  if (!img || !img->sprite) return;
  engine::Vec2 px = img->sprite->PixelSize();
  float w = px.x, h = px.y, s = static_cast<float>(size);
  if (w <= s && h <= s) return;
  // The longer side becomes s: a 200x100 picture with size 50 gets 50 by 100 / 200 * 50 = 25.
  if (w > h)
    img->node().SetSize({s, h / w * s});
  else
    img->node().SetSize({w / h * s, s});
}

std::string Utils::WithNumber(std::string text, int n) {
  if (const size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

void Utils::ClearItems(engine::Node* obj) {
  if (!obj) return;
  for (int i = obj->ChildCount() - 1; i >= 0; --i) engine::DestroyImmediate(obj->GetChild(i));
}
