#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/ImageData.h"

namespace engine {

// Reading and writing pictures through SDL_image. Every failure logs one error line (path and
// reason) and returns false; `out` is then left empty. One thread at a time: each call first waits
// for ImagePrefetch's worker.
class ImageCodec {
 public:
  // PNG, JPEG and anything else SDL_image reads, converted to RGBA8.
  static bool Decode(const std::filesystem::path& path, ImageData& out);
  static bool DecodeMemory(std::string_view bytes, ImageData& out);
  // Rasterises an SVG to fit targetWidth x targetHeight keeping its aspect (the result may be a
  // pixel smaller on one side); 0 for both means the SVG's own size.
  static bool DecodeSvg(const std::filesystem::path& path, int targetWidth, int targetHeight, ImageData& out);

  // Size in pixels from the file's header only, without decoding pixels: PNG (IHDR), JPEG (frame
  // header) and SVG (SvgSize). None for other formats or a damaged header.
  static std::optional<Vec2> ReadSize(const std::filesystem::path& path);
  // By its name: ".svg" in any case.
  static bool IsSvg(const std::filesystem::path& path);
  // width/height of the root <svg> (px, pt, pc, mm, cm, in), else the viewBox's, the way the
  // rasteriser sizes it. None when neither is given (the rasteriser would measure the shapes).
  static std::optional<Vec2> SvgSize(const std::filesystem::path& path);
  static std::optional<Vec2> SvgSizeFromText(std::string_view text);

  static bool EncodePng(const ImageData& image, const std::filesystem::path& path);
  // quality 0..100. JPEG has no alpha: colour is kept, alpha dropped (Flatten first if needed).
  static bool EncodeJpeg(const ImageData& image, const std::filesystem::path& path, int quality);
  // In-memory encodes, so the caller can write the bytes with the atomic file protocol. An empty
  // string means failure.
  static std::string EncodePngToMemory(const ImageData& image);
  // A non-empty `comment` is written as a JPEG comment segment, unseen by viewers.
  static std::string EncodeJpegToMemory(const ImageData& image, int quality, std::string_view comment = {});
};

}  // namespace engine
