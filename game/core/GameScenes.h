#pragma once

namespace engine {
class World;
}

// The game's two scenes: the start-up scene (the managers, the canvas, the touch feedback) and the
// main scene (its camera). Both are templates under "Scenes/".
class GameScenes {
 public:
  static void Register(engine::World& world);
  // Registers the scenes and opens the start-up scene.
  static void Start(engine::World& world);
};
