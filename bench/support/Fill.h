#pragma once

namespace engine {
class DrawList;
}

namespace bench {

// What a frame's batches ask a rasteriser to fill, in screens (each triangle counted whole,
// whatever its batch's clip cuts off).
struct Fill {
  double screens = 0;
  double opaqueShare = 0;      // of the filled pixels, drawn without blending
  double oneToOneScreens = 0;  // what the renderer samples nearest
  int oneToOneBatches = 0;
};

Fill FillOf(const engine::DrawList& list);

}  // namespace bench
