/*
 * Puts text into finished PNG or JPEG bytes and finds it again without decoding the picture.
 * Adding copies the input and inserts one segment or chunk near the front; input it cannot accept
 * gives an empty string. Finding steps from one length field to the next, checks each length
 * against the bytes left, and gives none when the structure is broken or the text is absent.
 */
#include "engine/render/ImageText.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// Goes through unsigned char because a plain char may be signed, and a byte such as 0xFF would
// then widen to a negative value.
unsigned Byte(std::string_view s, size_t at) { return static_cast<unsigned char>(s[at]); }

std::uint32_t Big32(std::string_view s, size_t at) {
  return (Byte(s, at) << 24) | (Byte(s, at + 1) << 16) | (Byte(s, at + 2) << 8) | Byte(s, at + 3);
}

void PutBig32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace

// The CRC-32 that PNG uses, taken a byte at a time from a table built on the first call.
// "123456789" gives 0xCBF43926.
std::uint32_t ImageText::Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string ImageText::AddJpegComment(std::string_view jpeg, std::string_view comment) {
  if (jpeg.size() < 2 || Byte(jpeg, 0) != 0xFF || Byte(jpeg, 1) != 0xD8) return {};
  if (comment.size() > kMaxJpegComment) return {};
  // The stored length counts its own two bytes but not the marker: a 5-byte comment stores 7 and
  // adds 9 bytes to the file.
  const size_t length = comment.size() + 2;
  std::string out;
  out.reserve(jpeg.size() + length + 2);
  out.append(jpeg.substr(0, 2));
  out.push_back(static_cast<char>(0xFF));
  out.push_back(static_cast<char>(0xFE));
  out.push_back(static_cast<char>(length >> 8));
  out.push_back(static_cast<char>(length & 0xFF));
  out.append(comment);
  out.append(jpeg.substr(2));
  return out;
}

std::optional<std::string> ImageText::FindJpegComment(std::string_view jpeg, std::string_view prefix) {
  if (jpeg.size() < 2 || Byte(jpeg, 0) != 0xFF || Byte(jpeg, 1) != 0xD8) return std::nullopt;
  size_t at = 2;
  // Four bytes are the marker and its length, the least that a segment with a length needs.
  while (at + 4 <= jpeg.size()) {
    if (Byte(jpeg, at) != 0xFF) return std::nullopt;
    const unsigned marker = Byte(jpeg, at + 1);
    // Fill bytes and markers without a length carry no segment to skip.
    if (marker == 0xFF) {
      // Moves one byte only, since the second 0xFF may itself begin the marker.
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;
      continue;
    }
    // The scan (or the end) comes before any text of ours: the header segments are over.
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;
    const size_t length = (Byte(jpeg, at + 2) << 8) | Byte(jpeg, at + 3);
    if (length < 2 || at + 2 + length > jpeg.size()) return std::nullopt;
    if (marker == 0xFE) {
      const std::string_view text = jpeg.substr(at + 4, length - 2);
      // A comment with another prefix is passed over and the search goes on; an empty prefix
      // matches the first comment.
      if (text.substr(0, prefix.size()) == prefix) return std::string(text);
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::string ImageText::AddPngText(std::string_view png, std::string_view keyword, std::string_view text) {
  // 25 is the whole IHDR chunk: 4 bytes of length, 4 of type, 13 of data and 4 of CRC. With the
  // signature it ends at byte 33, where the new chunk goes, since IHDR must stay first.
  if (png.size() < 8 + 25 || png.substr(0, 8) != kPngSignature || png.substr(12, 4) != "IHDR") return {};
  if (Big32(png, 8) != 13) return {};
  if (keyword.empty() || keyword.size() > 79) return {};
  for (unsigned char c : keyword) {
    // Also refuses a zero byte, which would end the keyword early when it is read back.
    if (c < 0x20 || (c > 0x7E && c < 0xA1)) return {};
  }
  std::string body = "tEXt";
  body.append(keyword);
  body.push_back('\0');
  body.append(text);
  std::string out(png.substr(0, 33));
  // The length covers the data only, so the 4 type bytes are taken off; the CRC below covers both.
  PutBig32(out, static_cast<std::uint32_t>(body.size() - 4));
  out.append(body);
  PutBig32(out, Crc32(body));
  out.append(png.substr(33));
  return out;
}

std::optional<std::string> ImageText::FindPngText(std::string_view png, std::string_view keyword) {
  if (png.size() < 8 || png.substr(0, 8) != kPngSignature) return std::nullopt;
  size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = Big32(png, at);
    // Compared by subtraction so that a huge length cannot overflow a sum; the loop condition
    // keeps the right side from going below zero.
    if (length > png.size() - at - 12) return std::nullopt;
    const std::string_view type = png.substr(at + 4, 4);
    const std::string_view data = png.substr(at + 8, length);
    if (type == "IEND") return std::nullopt;
    if (type == "tEXt") {
      const size_t nul = data.find('\0');
      // A chunk with a wrong CRC is skipped, not treated as the end, so a later good one can still
      // match.
      const bool sound = Big32(png, at + 8 + length) == Crc32(png.substr(at + 4, length + 4));
      if (sound && nul != std::string_view::npos && data.substr(0, nul) == keyword)
        return std::string(data.substr(nul + 1));
    }
    at += 12 + static_cast<size_t>(length);
  }
  return std::nullopt;
}

}  // namespace engine
