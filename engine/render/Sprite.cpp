#include "engine/render/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImagePrefetch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

Vec2 SizeOf(const ImageData& image) { return {static_cast<float>(image.width), static_cast<float>(image.height)}; }

// ContentBounds grown by a texel on each side (a linear sample reaches half a texel beyond its
// centre), clamped to the picture, in 0..1.
Rect ContentUv(const ImageData& image) {
  const Rect b = image.ContentBounds();
  if (b.width <= 0 || b.height <= 0) return {0, 0, 0, 0};
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const float x0 = std::max(0.0f, b.x - 1), y0 = std::max(0.0f, b.y - 1);
  const float x1 = std::min(w, b.x + b.width + 1), y1 = std::min(h, b.y + b.height + 1);
  return {x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h};
}

// OpaqueBounds less a texel on each side inside the picture, where a linear sample would reach
// past it (at the picture's edge the sampler clamps), in 0..1.
Rect OpaqueUv(const ImageData& image) {
  const Rect b = image.OpaqueBounds();
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const float x0 = b.x > 0 ? b.x + 1 : 0, y0 = b.y > 0 ? b.y + 1 : 0;
  const float x1 = b.x + b.width < w ? b.x + b.width - 1 : w, y1 = b.y + b.height < h ? b.y + b.height - 1 : h;
  if (b.width <= 0 || b.height <= 0 || x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h};
}

// What is learnt of a picture's alpha as its texture is made.
void LearnAlpha(const ImageData& image, Texture& texture) {
  const bool opaque = image.FullyOpaque();
  texture.SetOpaque(opaque);
  texture.SetContentUv(opaque ? Rect{0, 0, 1, 1} : ContentUv(image));
  texture.SetOpaqueUv(opaque ? Rect{0, 0, 1, 1} : OpaqueUv(image));
}

}  // namespace

std::unique_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("Sprite: no picture at ", path.string());
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->path_ = path;
  sprite->vector_ = ImageCodec::IsSvg(path);
  if (std::optional<Vec2> size = ImageCodec::ReadSize(path); size && size->x > 0 && size->y > 0) {
    sprite->sourceSize_ = *size;
    return sprite;
  }
  ImageData image;
  if (!(sprite->vector_ ? ImageCodec::DecodeSvg(path, 0, 0, image) : ImageCodec::Decode(path, image))) {
    Log::Warning("Sprite: cannot read ", path.string());
    return nullptr;
  }
  Log::Debug("Sprite: decoded ", path.string(), " to learn its size");
  sprite->sourceSize_ = SizeOf(image);
  sprite->pixels_ = std::move(image);
  return sprite;
}

std::unique_ptr<Sprite> Sprite::FromImage(ImageData image) {
  auto sprite = std::make_unique<Sprite>();
  sprite->sourceSize_ = SizeOf(image);
  sprite->pixels_ = std::move(image);
  sprite->keepPixels_ = true;
  return sprite;
}

void Sprite::SetRasterScale(float scale) {
  // Setting the same scale again keeps the texture, so callers may repeat it every frame without a
  // new rasterisation.
  if (scale <= 0 || scale == rasterScale_) return;
  rasterScale_ = scale;
  if (vector_) {
    texture_.reset();
    pixels_.reset();  // an early decode was at scale 1
    failed_ = false;
  }
}

bool Sprite::Decode(ImageData& out) {
  if (vector_) {
    const int w = static_cast<int>(std::ceil(sourceSize_.x * rasterScale_));
    const int h = static_cast<int>(std::ceil(sourceSize_.y * rasterScale_));
    if (ImageData ahead; ImagePrefetch::Take(path_, ahead) && ahead.width == w && ahead.height == h) {
      out = std::move(ahead);
      return true;
    }
    return ImageCodec::DecodeSvg(path_, w, h, out);
  }
  return ImagePrefetch::Take(path_, out) || ImageCodec::Decode(path_, out);
}

const Texture* Sprite::GetTexture(Renderer& renderer) {
  if (texture_ && texture_->RendererId() == renderer.Id()) return texture_.get();
  texture_.reset();
  if (failed_) return nullptr;
  if (pixels_) {
    texture_ = renderer.CreateTexture(*pixels_);
    if (texture_) LearnAlpha(*pixels_, *texture_);
    if (!keepPixels_ && texture_) pixels_.reset();
  } else if (!Browser::EnsureLocal(path_)) {
    return nullptr;  // still downloading (in the browser): drawn from the frame after it arrives
  } else if (ImageData image; Decode(image)) {
    texture_ = renderer.CreateTexture(image);
    if (texture_) LearnAlpha(image, *texture_);
  }
  opaque_ = texture_ && texture_->Opaque();
  // Errors were logged where they happened; retrying each frame would only repeat them.
  failed_ = texture_ == nullptr;
  return texture_.get();
}

}  // namespace engine
