#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text carried inside an encoded picture, where image viewers do not show it: a JPEG comment
// segment (COM) or a PNG text chunk (tEXt). The readers walk the segment structure only, never
// past the end of the bytes; a cut or garbled structure reads as no text.
class ImageText {
 public:
  // A COM segment is at most 65533 bytes of text.
  static constexpr size_t kMaxJpegComment = 65533;

  // The JPEG with `comment` as a COM segment right after the start marker; empty when `jpeg` does
  // not start like a JPEG or the comment is too long.
  static std::string AddJpegComment(std::string_view jpeg, std::string_view comment);
  // The first COM segment, before the image data, whose text starts with `prefix`.
  static std::optional<std::string> FindJpegComment(std::string_view jpeg, std::string_view prefix);

  // The PNG with a tEXt chunk `keyword` = `text` right after the header chunk; empty when `png`
  // does not start with a whole header chunk or the keyword is not 1..79 printable Latin-1
  // characters.
  static std::string AddPngText(std::string_view png, std::string_view keyword, std::string_view text);
  // The text of the first tEXt chunk named `keyword` with a matching checksum.
  static std::optional<std::string> FindPngText(std::string_view png, std::string_view keyword);

  static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace engine
