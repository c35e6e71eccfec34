#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A picture in memory: RGBA8, rows top to bottom with no padding, straight (not premultiplied)
// alpha. This is what decoders produce, textures are made from and read-back returns.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  ImageData() = default;
  ImageData(int w, int h, Color fill = Color(0, 0, 0, 0));

  bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
  // x, y from the top-left pixel; the caller keeps them inside the image.
  uint8_t* PixelAt(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* PixelAt(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
  Color ColorAt(int x, int y) const;
  // Every alpha is 255 (false when empty).
  bool FullyOpaque() const;
  // The smallest region (pixels, y down, x and y its top-left) holding every pixel that is not
  // fully transparent; zero width and height when every pixel is.
  Rect ContentBounds() const;
  // A large region (pixels, y down) whose every pixel is fully opaque: the largest made of whole
  // 8 x 8 cells (those at the right and bottom edges may be smaller). Zero width when none is.
  Rect OpaqueBounds() const;
};

// `pixels` is in pixel units with y down: x, y name the top-left pixel of the region. Edges are
// rounded to whole pixels and the region is clamped to the image (empty if nothing is left).
ImageData Crop(const ImageData& image, Rect pixels);

// The picture composited over an opaque background, so every alpha is 255 (JPEG has no alpha).
ImageData Flatten(const ImageData& image, Color background);

// Packed RGB8 (3 bytes a pixel) of the picture composited over `background`.
std::vector<uint8_t> ToRgb(const ImageData& image, Color background = Color::White());

}  // namespace engine
