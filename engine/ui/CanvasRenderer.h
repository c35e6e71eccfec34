#pragma once

namespace engine {

class DrawList;
class Renderer;
class World;

// Walks every active canvas in order into a draw list: parents before children, siblings in order.
// Only what can show is drawn: graphics wholly outside the screen or their clip are skipped, and a
// first pass finds the last graphic that paints the whole screen opaquely, before which nothing is
// drawn. Skipped graphics make no pictures.
class CanvasRenderer {
 public:
  // `hidden`: something above covers the screen; canvases are laid out but nothing is drawn.
  static void Build(World& world, Renderer& renderer, DrawList& list, bool hidden = false);
};

}  // namespace engine
