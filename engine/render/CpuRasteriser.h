#pragma once

namespace engine {

// Mesa's CPU rasteriser starts one thread per core the process may run on, and waits for the
// slowest of them at the end of each frame. The game's own thread needs a core too while it builds
// the next frame, so on a small machine one rasteriser thread is always waiting for a core: one
// thread more than the cores keeps every core rasterising (2 cores: a dress-up frame about 15 %
// quicker). GPU drivers ignore the setting.

// The thread count to ask for given the cores the process may use; 0 leaves the rasteriser's own
// choice (one core gains nothing from a second thread).
int CpuRasteriserThreads(int usableCores);

// Sets LP_NUM_THREADS from the cores this process may use, unless the user set it. Call before the
// first GL context is made. Does nothing where the count of usable cores is unknown.
void TuneCpuRasteriser();

}  // namespace engine
