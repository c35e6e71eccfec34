/*
 * Compresses rows of four-byte pixels into a JPEG held in memory. EncodeJpegRgba checks the
 * picture and comment sizes, then passes plain pointers to Encode, which drives libjpeg in the
 * order it demands: create, destination, parameters, start, marker, rows, finish. A fatal libjpeg
 * error leaves that sequence through ErrorExit and lands back in Encode, which turns it into a
 * false return and a message.
 */
#include "engine/render/JpegEncoder.h"

// The browser build has no libjpeg-turbo; it encodes through SDL_image instead (JpegEncoderSdl).
#if __has_include(<jpeglib.h>)
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// libjpeg's own error exit ends the process; this one jumps back to the encoder instead.
struct ErrorManager {
  // Must stay the first member: ErrorExit casts the jpeg_error_mgr pointer back to the whole
  // struct.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Only plain C values live between setjmp and a possible longjmp.
bool Encode(const ImageData& image, int quality, const char* comment, unsigned comment_size, unsigned char** out,
            unsigned long* size, char* message) {
  jpeg_compress_struct c{};
  ErrorManager err{};
  c.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  if (setjmp(err.jump)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, out, size);
  c.image_width = static_cast<JDIMENSION>(image.width);
  c.image_height = static_cast<JDIMENSION>(image.height);
  c.input_components = 4;
  c.in_color_space = JCS_EXT_RGBX;
  // Needs in_color_space set beforehand, and resets the quantisation tables, so the quality call
  // has to follow it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  // libjpeg accepts extra markers only between the start call and the first row.
  if (comment_size > 0) jpeg_write_marker(&c, JPEG_COM, reinterpret_cast<const JOCTET*>(comment), comment_size);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.PixelAt(0, static_cast<int>(c.next_scanline)));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

}  // namespace

std::string EncodeJpegRgba(const ImageData& image, int quality, std::string& error, std::string_view comment) {
  // Widening the first factor makes the whole product size_t, so it cannot overflow int; 720 x
  // 1086 needs 3127680 bytes.
  if (image.Empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
    error = "no picture to encode";
    return {};
  }
  if (comment.size() > kMaxJpegComment) {
    error = "comment too long for a JPEG segment";
    return {};
  }
  unsigned char* out = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = {};
  const bool ok = Encode(image, quality, comment.data(), static_cast<unsigned>(comment.size()), &out, &size, message);
  std::string bytes = ok && out ? std::string(reinterpret_cast<const char*>(out), size) : std::string();
  std::free(out);
  if (!ok) error = message;
  return bytes;
}

}  // namespace engine

#endif
