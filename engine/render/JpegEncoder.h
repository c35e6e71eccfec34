#pragma once
#include <string>
#include <string_view>

#include "engine/render/ImageData.h"

namespace engine {

// JPEG straight from RGBA rows through libjpeg-turbo, the 4th byte of each pixel skipped (no
// colour conversion or copy of our own): the photo path encodes a 720 x 1086 picture in about
// the time libjpeg-turbo alone needs, where SDL_image's save converted the surface first and was
// three times slower. A non-empty `comment` goes in as a comment segment (COM) before the image
// data. Empty, with `error` set, on failure.
std::string EncodeJpegRgba(const ImageData& image, int quality, std::string& error, std::string_view comment = {});
// The most text one comment segment holds.
constexpr size_t kMaxJpegComment = 65533;

}  // namespace engine
