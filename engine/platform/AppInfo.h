#pragma once
#include <string>

namespace engine {

// What the game asks about itself at run time.
class AppInfo {
 public:
  static std::string ProductName();
  static std::string Version();
  static std::string PackageId();
  // SDL's name for the platform: "Linux", "Windows", "Mac OS X", "Android", "iOS", "Emscripten"...
  static std::string PlatformName();
};

}  // namespace engine
