#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/ImageData.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

// A picture that knows its size at once and makes its texture only when first drawn, so a
// catalogue of hundreds of pictures loads without decoding (SVG rasterising costs ~5 ms at 512 px).
// Main thread only.
class Sprite {
 public:
  // Reads only the header (PNG, JPEG, SVG). Other formats, and SVGs that give no size, are decoded
  // now to learn it. Null, with one warning, when the file cannot be read.
  static std::unique_ptr<Sprite> FromFile(const std::filesystem::path& path);
  // A generated picture (a photo); it keeps its pixels so the texture can be remade.
  static std::unique_ptr<Sprite> FromImage(ImageData image);

  // Pixel size of the shown part (uv) of the picture, at raster scale 1.
  Vec2 PixelSize() const { return sourceSize_ * Vec2(uv_.width, uv_.height); }
  Vec2 SourceSize() const { return sourceSize_; }
  const std::filesystem::path& Path() const { return path_; }  // empty for FromImage
  bool IsVector() const { return vector_; }
  // The pixels of a generated picture (none for one loaded from a file).
  const ImageData* Pixels() const { return keepPixels_ && pixels_ ? &*pixels_ : nullptr; }

  // The part of the texture shown, 0..1 with y down (x, y: top-left). Whole picture by default.
  Rect Uv() const { return uv_; }
  void SetUv(Rect uv) { uv_ = uv; }

  // SVG only: the texture is rasterised at PixelSize() times this, for sharpness when drawn
  // large. Changing it drops the texture.
  float RasterScale() const { return rasterScale_; }
  void SetRasterScale(float scale);

  // Decodes and uploads on first use, then returns the cached texture; a texture of another
  // renderer is dropped and remade. Null if the picture cannot be decoded (logged once), and
  // while its file is still being downloaded (Browser::EnsureLocal).
  const Texture* GetTexture(Renderer& renderer);
  bool HasTexture() const { return texture_ != nullptr; }
  // No pixel is transparent; learnt when the pixels are decoded or rasterised, false before.
  bool Opaque() const { return opaque_; }
  void ReleaseTexture() { texture_.reset(); }

 private:
  bool Decode(ImageData& out);

  std::filesystem::path path_;
  Vec2 sourceSize_;
  bool vector_ = false;
  Rect uv_{0, 0, 1, 1};
  float rasterScale_ = 1.0f;
  std::optional<ImageData> pixels_;  // generated pictures, or a file decoded early for its size
  bool keepPixels_ = false;          // generated: the only copy
  std::unique_ptr<Texture> texture_;
  bool failed_ = false;
  bool opaque_ = false;
};

}  // namespace engine
