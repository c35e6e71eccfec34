/*
 * Answers the game's questions about its own identity from the ProductSettings constants, and asks
 * SDL for the name of the platform.
 */
#include "engine/platform/AppInfo.h"

#include <SDL.h>

#include "engine/platform/ProductSettings.h"

namespace engine {

std::string AppInfo::ProductName() { return std::string(ProductSettings::kProductName); }

std::string AppInfo::Version() { return std::string(ProductSettings::kVersion); }

std::string AppInfo::PackageId() { return std::string(ProductSettings::kPackageId); }

std::string AppInfo::PlatformName() { return SDL_GetPlatform(); }

}  // namespace engine
