/*
 * Turns encoded pictures into RGBA8 ImageData and back, and reads a picture's size from its
 * header. Decoding runs through SDL_image to a surface, then through Finish, which copies the
 * pixels out and logs a failure. PNG encoding wraps the image as a surface and saves it into a
 * growing in-memory stream; JPEG encoding goes to EncodeJpegRgba; the file variants then pass the
 * bytes to AtomicFile. The decoders and the PNG encoder call ImagePrefetch::Finish before they
 * touch SDL_image. Size reading parses bytes or SVG text directly and creates no surface.
 */
#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/ImagePrefetch.h"
#include "engine/render/JpegEncoder.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Closing runs the stream's own close callback, so this works for the growing writer below as well
// as for SDL's streams.
struct RWopsDeleter {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsDeleter>;

// SDL takes file names as UTF-8 in plain char, while u8string() yields char8_t, hence the copy.
// path.string() could give another encoding on Windows.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

// Returns false only when the conversion to RGBA32 fails, and then `out` is untouched. `loaded`
// stays owned by the caller.
bool FromSurface(SDL_Surface* loaded, ImageData& out) {
  // Decoders and the SVG rasteriser mostly hand over RGBA already; a full-screen picture is
  // 3.5 MB, so it is copied once rather than converted, zeroed and copied.
  SurfacePtr converted;
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return false;
    rgba = converted.get();
  }
  out.width = rgba->w;
  out.height = rgba->h;
  const size_t rowBytes = static_cast<size_t>(out.width) * 4;
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // SDL may pad rows, so pitch can exceed width * 4. Without padding one block copy does;
  // otherwise rows are copied one by one to leave the padding out, as ImageData is tightly packed.
  if (static_cast<size_t>(rgba->pitch) == rowBytes) {
    out.pixels.assign(pixels, pixels + rowBytes * out.height);
  } else {
    out.pixels.clear();
    out.pixels.reserve(rowBytes * out.height);
    for (int y = 0; y < out.height; ++y) {
      const uint8_t* row = pixels + static_cast<size_t>(y) * rgba->pitch;
      out.pixels.insert(out.pixels.end(), row, row + rowBytes);
    }
  }
  SDL_UnlockSurface(rgba);
  return true;
}

// Takes ownership of the surface and frees it on return. A null surface means the load failed,
// with the reason still in SDL_GetError, so callers can pass a loader's result straight in.
bool Finish(SurfacePtr loaded, ImageData& out, std::string_view what) {
  out = {};
  if (!loaded || !FromSurface(loaded.get(), out)) {
    Log::Error("Image decode failed: ", what, ": ", SDL_GetError());
    out = {};
    return false;
  }
  return true;
}

// A view of the image as a surface, for the savers; they only read it.
SurfacePtr Wrap(const ImageData& image) {
  // Sets an SDL error because the caller logs SDL_GetError for a null surface.
  if (image.Empty()) {
    SDL_SetError("empty image");
    return nullptr;
  }
  // The surface borrows the pixels and does not free them, so `image` must outlive it.
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                       image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
}

// SDL_RWFromMem needs a buffer of known size; encoders need one that grows.
struct GrowingBuffer {
  std::string bytes;
  // Next byte to read or write. It may lie past the end of `bytes` after a seek; the next write
  // fills the gap with zeros.
  size_t position = 0;
};

GrowingBuffer& BufferOf(SDL_RWops* rw) { return *static_cast<GrowingBuffer*>(rw->hidden.unknown.data1); }

// The stream keeps a pointer to `buffer`, so the buffer must outlive it and stay at the same
// address. SDL wants plain function pointers, so the lambdas capture nothing and find the buffer
// through hidden.unknown.data1.
RWopsPtr OpenGrowingWriter(GrowingBuffer& buffer) {
  RWopsPtr rw(SDL_AllocRW());
  if (!rw) return rw;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &buffer;
  rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(BufferOf(ctx).bytes.size()); };
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    GrowingBuffer& b = BufferOf(ctx);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.position)
                                          : static_cast<Sint64>(b.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before start");
    b.position = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(b.position);
  };
  rw->read = [](SDL_RWops* ctx, void* ptr, size_t size, size_t count) -> size_t {
    GrowingBuffer& b = BufferOf(ctx);
    if (size == 0 || b.position >= b.bytes.size()) return 0;
    // Whole elements only: with 10 bytes left and size 4, at most 2 elements are read and 2 bytes
    // remain.
    size_t n = std::min(count, (b.bytes.size() - b.position) / size);
    std::memcpy(ptr, b.bytes.data() + b.position, n * size);
    b.position += n * size;
    return n;
  };
  rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t count) -> size_t {
    GrowingBuffer& b = BufferOf(ctx);
    const size_t n = size * count;
    // Grows only when the write passes the end, so seeking back to patch earlier bytes keeps what
    // follows them.
    if (b.bytes.size() < b.position + n) b.bytes.resize(b.position + n);
    std::memcpy(b.bytes.data() + b.position, ptr, n);
    b.position += n;
    return count;
  };
  // Frees the stream object alone; the bytes belong to the caller and stay valid after closing.
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

std::string EncodePngBytes(const ImageData& image) {
  ImagePrefetch::Finish();
  // Declared before the stream so that it is destroyed after it.
  GrowingBuffer buffer;
  SurfacePtr surface = Wrap(image);
  RWopsPtr rw = surface ? OpenGrowingWriter(buffer) : nullptr;
  // The last argument 0 leaves the stream open, since RWopsPtr closes it; passing 1 would free it
  // twice.
  const int rc = !rw ? -1 : IMG_SavePNG_RW(surface.get(), rw.get(), 0);
  if (rc != 0) {
    Log::Error("PNG encode failed: ", SDL_GetError());
    return {};
  }
  return std::move(buffer.bytes);
}

// A length with an absolute unit, in pixels at 96 dpi as the rasteriser counts them.
std::optional<float> ParseLength(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const float v = std::strtof(begin, &end);
  if (end == begin) return std::nullopt;
  std::string unit(end);
  unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }), unit.end());
  static const std::array<std::pair<const char*, float>, 7> units{{{"", 1.0f},
                                                                   {"px", 1.0f},
                                                                   {"pt", 96.0f / 72.0f},
                                                                   {"pc", 16.0f},
                                                                   {"mm", 96.0f / 25.4f},
                                                                   {"cm", 96.0f / 2.54f},
                                                                   {"in", 96.0f}}};
  for (const auto& [name, scale] : units) {
    if (unit == name) return v > 0 ? std::optional<float>(v * scale) : std::nullopt;
  }
  return std::nullopt;  // %, em, ex depend on things a header cannot tell
}

// The value of attribute `name` inside the text of one tag.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
  size_t i = 0;
  while ((i = tag.find(name, i)) != std::string_view::npos) {
    // Whitespace must come before the name, so looking for "width" does not stop at
    // "stroke-width".
    const bool startsWord = i > 0 && std::isspace(static_cast<unsigned char>(tag[i - 1]));
    size_t j = i + name.size();
    while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
    if (startsWord && j < tag.size() && tag[j] == '=') {
      ++j;
      while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
      if (j < tag.size() && (tag[j] == '"' || tag[j] == '\'')) {
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const size_t close = tag.find(tag[j], j + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(j + 1, close - j - 1));
      }
    }
    i += name.size();
  }
  return std::nullopt;
}

// Most significant byte first: 0x01 0xE0 gives 480. `bytes` must be at most 4 to fit the result.
uint32_t BigEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// Walks the segments from just after the two-byte start marker until a frame header turns up.
// Running out of data or meeting a byte other than 0xFF where a marker should start gives none.
std::optional<Vec2> JpegSize(std::ifstream& in) {
  in.seekg(2);
  unsigned char b[7];
  while (in.read(reinterpret_cast<char*>(b), 2)) {
    if (b[0] != 0xFF) return std::nullopt;
    unsigned char marker = b[1];
    // A marker may be preceded by extra 0xFF fill bytes; this skips to the first byte that
    // differs.
    while (marker == 0xFF && in.read(reinterpret_cast<char*>(&marker), 1)) {
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (!in.read(reinterpret_cast<char*>(b), 2)) return std::nullopt;
    const uint32_t length = BigEndian(b, 2);
    if (length < 2) return std::nullopt;
    // 0xC4, 0xC8 and 0xCC lie within the frame range but are not frame headers (Huffman tables,
    // reserved, arithmetic conditioning).
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (!in.read(reinterpret_cast<char*>(b), 5)) return std::nullopt;
      // After the length come one byte of sample precision, two of height and two of width, so
      // height is at b + 1 and width at b + 3.
      return Vec2(static_cast<float>(BigEndian(b + 3, 2)), static_cast<float>(BigEndian(b + 1, 2)));
    }
    // The length counts its own two bytes, already read: a length of 16 leaves 14 to skip.
    in.seekg(length - 2, std::ios::cur);
  }
  return std::nullopt;
}

}  // namespace

bool ImageCodec::Decode(const std::filesystem::path& path, ImageData& out) {
  ImagePrefetch::Finish();
  const std::string name = Utf8(path);
  return Finish(SurfacePtr(IMG_Load(name.c_str())), out, name);
}

bool ImageCodec::DecodeMemory(std::string_view bytes, ImageData& out) {
  ImagePrefetch::Finish();
  // The stream reads `bytes` in place, which is enough because Finish copies the pixels before
  // returning. IMG_Load_RW closes the stream itself, given the 1.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return Finish(SurfacePtr(rw ? IMG_Load_RW(rw, 1) : nullptr), out, "memory");
}

bool ImageCodec::DecodeSvg(const std::filesystem::path& path, int targetWidth, int targetHeight, ImageData& out) {
  ImagePrefetch::Finish();
  const std::string name = Utf8(path);
  SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
  SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, targetWidth, targetHeight) : nullptr);
  // IMG_LoadSizedSVG_RW leaves its source open, so it is closed here whether or not the load
  // worked.
  if (rw) SDL_RWclose(rw);
  return Finish(std::move(surface), out, name);
}

std::optional<Vec2> ImageCodec::ReadSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), 2)) return std::nullopt;
  if (head[0] == 0xFF && head[1] == 0xD8) return JpegSize(in);
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 24 bytes cover the 8-byte signature, the chunk length, "IHDR" at 12, width at 16 and
  // height at 20. A shorter file fails this read and can still be an SVG, which SvgSize opens
  // afresh.
  if (in.read(reinterpret_cast<char*>(head) + 2, 22) && std::memcmp(head, png, 8) == 0) {
    if (std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    return Vec2(static_cast<float>(BigEndian(head + 16, 4)), static_cast<float>(BigEndian(head + 20, 4)));
  }
  return IsSvg(path) ? SvgSize(path) : std::nullopt;
}

bool ImageCodec::IsSvg(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

std::optional<Vec2> ImageCodec::SvgSize(const std::filesystem::path& path) {
  // The root tag sits near the top; a comment or two may come before it.
  constexpr size_t kHeadBytes = 64 * 1024;
  std::ifstream in(path, std::ios::binary);
  std::string text(kHeadBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer fails the read but gcount still tells what arrived; a file that
  // cannot be opened gives empty text and so no size.
  text.resize(static_cast<size_t>(in.gcount()));
  return SvgSizeFromText(text);
}

std::optional<Vec2> ImageCodec::SvgSizeFromText(std::string_view text) {
  size_t start = 0;
  while ((start = text.find("<svg", start)) != std::string_view::npos) {
    const char next = start + 4 < text.size() ? text[start + 4] : '\0';
    // Requires the name to end here, so a longer tag name starting with "<svg" is passed over.
    if (std::isspace(static_cast<unsigned char>(next)) || next == '>') break;
    start += 4;
  }
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = start;
  // Tracks quotes so that a '>' inside an attribute value does not end the tag.
  for (char quote = 0; end < text.size(); ++end) {
    const char c = text[end];
    if (quote)
      quote = c == quote ? 0 : quote;
    else if (c == '"' || c == '\'')
      quote = c;
    else if (c == '>')
      break;
  }
  const std::string_view tag = text.substr(start, end - start);

  float view[4] = {0, 0, 0, 0};
  if (auto box = Attribute(tag, "viewBox")) {
    std::replace(box->begin(), box->end(), ',', ' ');
    const char* p = box->c_str();
    // Commas became spaces, so "0,0,24,48" reads as 0 0 24 48. Where no number can be read, strtof
    // returns 0 and does not advance, so the remaining values become 0 too and fail the checks
    // below.
    for (float& v : view) {
      char* e = nullptr;
      v = std::strtof(p, &e);
      p = e;
    }
  }
  std::optional<float> width, height;
  if (auto w = Attribute(tag, "width")) width = ParseLength(*w);
  if (auto h = Attribute(tag, "height")) height = ParseLength(*h);
  // As the rasteriser does: each missing side takes the viewBox's.
  if (!width && view[2] > 0) width = view[2];
  if (!height && view[3] > 0) height = view[3];
  if (!width || !height) return std::nullopt;
  return Vec2(*width, *height);
}

// Encoded in memory, then written by the one write protocol: a full disk leaves the old file (or
// none), never a picture cut short that looks written.
bool ImageCodec::EncodePng(const ImageData& image, const std::filesystem::path& path) {
  const std::string bytes = EncodePngBytes(image);
  if (bytes.empty()) {
    Log::Error("PNG write failed: ", Utf8(path), ": cannot encode the picture");
    return false;
  }
  return AtomicFile::Write(path, bytes).ok;
}

bool ImageCodec::EncodeJpeg(const ImageData& image, const std::filesystem::path& path, int quality) {
  std::string error;
  // Out-of-range quality is clamped, so 150 encodes as 100. An empty result signals failure, with
  // the reason in `error`.
  const std::string bytes = EncodeJpegRgba(image, std::clamp(quality, 0, 100), error);
  if (bytes.empty()) {
    Log::Error("JPEG write failed: ", Utf8(path), ": ", error);
    return false;
  }
  return AtomicFile::Write(path, bytes).ok;
}

std::string ImageCodec::EncodePngToMemory(const ImageData& image) { return EncodePngBytes(image); }

std::string ImageCodec::EncodeJpegToMemory(const ImageData& image, int quality, std::string_view comment) {
  std::string error;
  std::string bytes = EncodeJpegRgba(image, std::clamp(quality, 0, 100), error, comment);
  if (bytes.empty()) Log::Error("JPEG encode failed: ", error);
  return bytes;
}

}  // namespace engine
