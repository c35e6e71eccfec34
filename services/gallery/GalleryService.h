#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
struct ImageData;
}

namespace services {

struct GallerySaveResult {
  bool ok = false;
  std::filesystem::path file;  // where the picture went
  std::string error;           // the reason, when not ok
};

// A text chunk carried inside the saved picture, unseen by image viewers.
struct PictureText {
  std::string keyword, text;
};

// The phone's picture gallery: keeps a copy of an image in a named album. Answers at once, on the
// caller's thread, so the caller can tell the player the outcome right away.
class GalleryService {
 public:
  virtual ~GalleryService() = default;
  // `texts` go inside the saved picture; one that cannot be carried fails the save.
  virtual GallerySaveResult SaveImage(const engine::ImageData& image, const std::string& album,
                                      const std::string& fileName, const std::vector<PictureText>& texts = {}) = 0;
};

}  // namespace services
