#pragma once
#include <filesystem>
#include <string>

#include "services/gallery/GalleryService.h"

namespace services {

// The gallery on a desktop: a PNG in "<pictures folder>/<album>/". Names it cannot use as they
// stand are made safe, and a name already taken gets a "-2", "-3" ... suffix instead of
// overwriting. Files are written with the atomic protocol, so no half-written picture is left.
class LocalGallery : public GalleryService {
 public:
  explicit LocalGallery(std::filesystem::path picturesFolder);

  GallerySaveResult SaveImage(const engine::ImageData& image, const std::string& album, const std::string& fileName,
                              const std::vector<PictureText>& texts = {}) override;

  const std::filesystem::path& PicturesFolder() const { return picturesFolder_; }

  // The user's pictures folder: XDG_PICTURES_DIR from "user-dirs.dirs" (under XDG_CONFIG_HOME,
  // else ~/.config) when it names an absolute folder, else "~/Pictures".
  static std::filesystem::path UserPicturesFolder();
  // The same, read from the text of a "user-dirs.dirs" file with `home` for $HOME; empty when it
  // does not name one.
  static std::filesystem::path PicturesFromUserDirs(const std::string& text, const std::filesystem::path& home);
  // One path component that every file system takes: separators, control characters, braces
  // and the characters desktops refuse become "_", a placeholder "{0}" is dropped, and an empty
  // or dot-only name becomes `fallback`.
  static std::string SafeName(const std::string& name, const std::string& fallback);

 private:
  std::filesystem::path picturesFolder_;
};

}  // namespace services
