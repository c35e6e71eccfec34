#pragma once
#include <filesystem>
#include <string>

namespace engine {
struct ImageData;
}

namespace services {

struct GallerySaveResult {
  bool ok = false;
  std::filesystem::path file;  // where the picture went
  std::string error;           // the reason, when not ok
};

// The phone's picture gallery: keeps a copy of an image in a named album. Answers at once, on the
// caller's thread, so the caller can tell the player the outcome right away.
class GalleryService {
 public:
  virtual ~GalleryService() = default;
  virtual GallerySaveResult SaveImage(const engine::ImageData& image, const std::string& album,
                                      const std::string& fileName) = 0;
};

}  // namespace services
