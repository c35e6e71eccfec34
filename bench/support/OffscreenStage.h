#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
class Node;
}

// What the drawing benchmarks share: a hidden 720 x 1280 window on the off-screen video driver
// with the engine's renderer, the screen size set and a fresh world.
struct OffscreenStage {
  SDL_Window* window = nullptr;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::World> world;
  engine::DrawList list;
  std::string why;  // empty once open: else what is missing

  OffscreenStage();  // world stays empty when there is no window or GL renderer
  ~OffscreenStage();
  OffscreenStage(const OffscreenStage&) = delete;
  OffscreenStage& operator=(const OffscreenStage&) = delete;

  bool Open() const { return world != nullptr; }
  // A canvas that scales to the screen's height, as the game's screens do.
  engine::Node* AddCanvas();
  // The canvases into the draw list.
  void Build();
  // Build, clear to the game's background and draw, then Sync.
  void DrawFrame();
  // A one-pixel read-back, so a timed frame includes the GPU work.
  void Sync();
};
