#pragma once
#include <string_view>

#ifndef POMELLE_VERSION
#define POMELLE_VERSION "0.0.0-dev"  // the build sets it from the project version
#endif

namespace engine {

// The product's identity, kept in one place. Nothing secret belongs here: this header ships in
// every build and its values may be logged.
struct ProductSettings {
  static constexpr std::string_view kProductName = "Pomelle";
  static constexpr std::string_view kVersion = POMELLE_VERSION;
  // Reverse-domain id, used for the store link and as the package name on phone builds.
  static constexpr std::string_view kPackageId = "com.pomelle.dressup";
};

}  // namespace engine
