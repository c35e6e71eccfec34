#pragma once

namespace engine {

class DrawList;
class Renderer;
class World;

// Walks every active canvas in order into a draw list: parents before children, siblings in order.
class CanvasRenderer {
 public:
  static void Build(World& world, Renderer& renderer, DrawList& list);
};

}  // namespace engine
