/*
 * Picks the per-user data folder, creates it on request and maps game paths into it. DefaultFolder
 * tries its sources in order and ends at the working folder. Its environment branches only build a
 * path, so EnsureFolder has to run before files are written there.
 */
#include "engine/storage/DataPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFolderName = "pomelle";

// A variable that is exported but empty counts as unset, so the next source is tried.
bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }
}  // namespace

fs::path DataPaths::DefaultFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  // The XDG rules say a relative value is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsSet(xdg) && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / kFolderName;
  }
  if (const char* home = std::getenv("HOME"); IsSet(home)) return fs::path(home) / ".local" / "share" / kFolderName;
#endif
  // SDL allocates this string, so it is released with SDL_free; null means SDL found no usable
  // folder.
  std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath(nullptr, kFolderName), &SDL_free);
  if (pref) return fs::path(pref.get());
  Log::Warning("no home folder found; keeping data in the working folder");
  std::error_code ec;
  // If the working folder cannot be determined, current_path gives an empty path and the result is
  // just the relative folder name.
  return fs::current_path(ec) / kFolderName;
}

bool DataPaths::EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Error("cannot create folder ", folder.string(), ": ", ec.message());
    return false;
  }
  // create_directories reports success when the last part already exists as a file.
  if (!fs::is_directory(folder, ec)) {
    Log::Error("cannot create folder ", folder.string(), ": a file of that name is in the way");
    return false;
  }
  return true;
}

fs::path DataPaths::Under(const fs::path& folder, std::string_view gamePath) {
  while (!gamePath.empty() && (gamePath.front() == '/' || gamePath.front() == '\\')) gamePath.remove_prefix(1);
  return folder / fs::path(gamePath);
}

}  // namespace engine
