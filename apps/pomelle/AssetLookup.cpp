/*
 * Finds the assets folder by testing candidate places for a "Resources" subfolder.
 * PlacesOfThisProgram gathers the candidates, LookForAssets tries them in order and records each
 * one tried, and Error turns that record into a message.
 */
#include "apps/pomelle/AssetLookup.h"

#include <SDL.h>

#include <cstdlib>

namespace pomelle_app {
namespace fs = std::filesystem;

std::string AssetLookup::Error() const {
  std::string s = "no assets folder found; looked in:";
  for (size_t i = 0; i < looked.size(); ++i) s += (i ? ", " : " ") + looked[i].string();
  return s + " (use --assets DIR or POMELLE_ASSETS)";
}

AssetPlaces PlacesOfThisProgram(const fs::path& option) {
  AssetPlaces p;
  p.option = option;
  if (const char* env = std::getenv("POMELLE_ASSETS")) p.environment = env;
  // SDL returns null when it cannot tell the folder, which leaves programDir empty and its places
  // untried. The string belongs to the caller and must go back through SDL_free.
  if (char* base = SDL_GetBasePath()) {
    p.programDir = base;
    SDL_free(base);
  }
#ifdef POMELLE_SOURCE_ASSETS
  p.sourceTree = POMELLE_SOURCE_ASSETS;
#endif
  return p;
}

AssetLookup LookForAssets(const AssetPlaces& places) {
  AssetLookup r;
  auto tryPlace = [&](const fs::path& place) {
    std::error_code ec;
    // Absolute, so that the log and the error say where from any working directory; symbolic
    // links stay as given.
    fs::path p = fs::absolute(place, ec).lexically_normal();
    if (ec) p = place;
    // "/opt/game/assets/" has an empty file name after its last separator, so its parent path,
    // "/opt/game/assets", is the same folder without it.
    if (!p.has_filename()) p = p.parent_path();  // no trailing separator
    r.looked.push_back(p);
    if (fs::is_directory(p / "Resources", ec)) r.found = p;
    return !r.found.empty();
  };
  if (!places.option.empty()) {
    tryPlace(places.option);
    return r;
  }
  if (!places.environment.empty()) {
    tryPlace(places.environment);
    return r;
  }
  if (!places.programDir.empty()) {
    if (tryPlace(places.programDir / "assets")) return r;
    if (tryPlace(places.programDir / ".." / "share" / "pomelle" / "assets")) return r;
  }
  if (!places.sourceTree.empty()) tryPlace(places.sourceTree);
  return r;
}

}  // namespace pomelle_app
