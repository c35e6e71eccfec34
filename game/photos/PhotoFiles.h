#pragma once
#include <filesystem>

// Where the photos live: "/CaptureImage/PomellePhoto_{n}.jpg" under the persistent data folder,
// numbered by the running photo count.
class PhotoFiles {
 public:
  static std::filesystem::path DataFolder();
  static std::filesystem::path Folder();
  static std::filesystem::path PathOf(int number);
};
