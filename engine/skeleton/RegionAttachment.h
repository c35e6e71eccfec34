#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

// A picture placed on a bone: a width x height rectangle centred at (x, y) in the bone's space,
// rotated and scaled there. Part of the shared skeleton data; the sprite loads on first use so a
// catalogue of skins costs no file reads until an item is worn. Main thread only.
class RegionAttachment {
 public:
  std::string name;
  std::string spritePath;  // resource path
  float x = 0, y = 0, rotation = 0, width = 0, height = 0, scaleX = 1, scaleY = 1;

  // Null (the attachment draws nothing) when the picture is missing; tried once.
  Sprite* GetSprite() const;
  // Bone-space corners: top-left, top-right, bottom-right, bottom-left (y up). A zero width or
  // height takes the sprite's pixel size, so this may load the sprite.
  const Vec2* Corners() const;

 private:
  void UpdateCorners(float w, float h) const;

  mutable std::shared_ptr<Sprite> sprite_;
  mutable bool spriteTried_ = false;
  mutable bool cornersReady_ = false;
  mutable Vec2 corners_[4];
};

}  // namespace engine
