#pragma once
#include "game/ui/Scene.h"

// Placeholder for the home screen, so that UIManager can hold and load it; its own work comes later.
class Home : public Scene {
 public:
  void SetUpHome() {}
};
