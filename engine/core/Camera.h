#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic camera looking down -z. Screen points are in pixels with the origin at the
// bottom left, y up; world points at depth 0.
class Camera : public Component {
 public:
  float orthographicSize = 6.4f;  // half the view height in world units
  bool isMain = true;
  Color backgroundColor{1, 0.97f, 0.94f, 1};

  void Configure(TemplateReader& reader) override;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  float Aspect() const;
  // The first enabled main camera, or none.
  static Camera* Main();
};

}  // namespace engine
