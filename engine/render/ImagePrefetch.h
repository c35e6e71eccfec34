#pragma once
#include <filesystem>
#include <vector>

#include "engine/render/ImageData.h"

namespace engine {

// Decodes pictures (PNG, JPEG; SVG rasterised at its own size) on a worker thread while start-up
// does other work (building the first screen: its templates, skeletons and texts), so that the
// first screen's pictures are ready when it is first drawn. The image codec is never used by two
// threads at once: every other decode first waits for the worker (a few pictures, milliseconds).
// Where there are no threads (the browser build) nothing is prefetched.
class ImagePrefetch {
 public:
  // Starts decoding `files` in order (waits for an earlier start to finish first).
  static void Start(std::vector<std::filesystem::path> files);
  // The picture of `file` decoded ahead, handed over once: waits while it is still decoding. False
  // when it was not asked for, was handed over already or could not be decoded (the caller then
  // decodes it itself and reports why). A vector picture comes at its own size: a caller that
  // wants another size decodes it again.
  static bool Take(const std::filesystem::path& file, ImageData& out);
  // Waits until the worker has decoded everything it was given; at once on the worker itself.
  static void Finish();
};

}  // namespace engine
