#pragma once
#include "engine/core/Component.h"

// Picks the canvas scaling rule from the screen's shape when its object is made: screens up to
// 1.7 times as high as wide match the reference height, taller ones the width, so a tall phone
// keeps the whole reference width on screen.
class UIScaler : public engine::Component {
 public:
  void Awake() override;
};
