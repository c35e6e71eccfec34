#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Picks the canvas scaling rule from the screen's shape when its object is made, and again
// whenever the screen changes shape: screens up to 1.7 times as high as wide match the reference
// height, taller ones the width, so a tall phone keeps the whole reference width on screen.
class UIScaler : public engine::Component {
 public:
  void Awake() override;
  // Before the canvas lays itself out at the end of the frame.
  void Update() override;

 private:
  void Apply();
  engine::Vec2 screen_{};
};
