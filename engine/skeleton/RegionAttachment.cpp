/*
 * Loads the picture and works out the four corners on first request and keeps both in mutable
 * members, so a later change to the path, size or placement fields does not reach a result already
 * made.
 */
#include "engine/skeleton/RegionAttachment.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace engine {

Sprite* RegionAttachment::GetSprite() const {
  if (!spriteTried_) {
    spriteTried_ = true;
    if (!spritePath.empty()) sprite_ = Resources::LoadSprite(spritePath);
  }
  return sprite_.get();
}

const Vec2* RegionAttachment::Corners() const {
  if (!cornersReady_) {
    float w = width, h = height;
    // Each side falls back on its own: width 0 and height 20 with a 64 x 32 picture gives 64 x 20.
    if (w <= 0 || h <= 0) {
      Sprite* s = GetSprite();
      Vec2 px = s ? s->PixelSize() : Vec2{};
      if (w <= 0) w = px.x;
      if (h <= 0) h = px.y;
    }
    UpdateCorners(w, h);
  }
  return corners_;
}

void RegionAttachment::UpdateCorners(float w, float h) const {
  Mat3 m = Mat3::TRS({x, y}, rotation, {scaleX, scaleY});
  corners_[0] = m.Apply({-w / 2, h / 2});
  corners_[1] = m.Apply({w / 2, h / 2});
  corners_[2] = m.Apply({w / 2, -h / 2});
  corners_[3] = m.Apply({-w / 2, -h / 2});
  cornersReady_ = true;
}

}  // namespace engine
