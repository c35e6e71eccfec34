#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The look a photo was taken in: the doll's skin code, the background and the pose. It travels
// inside the photo file as "pomelle-look/1" followed by compact JSON: a JPEG comment segment in
// the photo, a PNG text chunk in the gallery copy.
struct PhotoLook {
  std::string skin;  // the 28-character skin code
  int background = 0;
  int pose = 0;

  static constexpr std::string_view kTag = "pomelle-look/1";
  static constexpr const char* kPngKeyword = "pomelle-look";
  // Larger texts, or any nesting, are not a look: the reader never builds more than this.
  static constexpr size_t kMaxText = 512;
  static constexpr int kMaxBackground = 99, kMaxPose = 2;

  std::string ToText() const;
  // The look in `text` (tag and JSON), or none with `error` saying why.
  static std::optional<PhotoLook> FromText(std::string_view text, std::string* error = nullptr);

  // The look inside encoded picture bytes (JPEG or PNG); none when there is none or it is damaged,
  // with `error` saying which ("no look" when the picture carries none).
  static std::optional<PhotoLook> FromPicture(std::string_view bytes, std::string* error = nullptr);
  // The same from a file; a look that is there but damaged logs one warning line.
  static std::optional<PhotoLook> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);

  // The encoded picture with the look added; empty when the bytes are neither JPEG nor PNG.
  std::string AddTo(std::string_view picture) const;

  bool operator==(const PhotoLook&) const = default;
};
