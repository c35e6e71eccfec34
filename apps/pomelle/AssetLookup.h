#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace pomelle_app {

// Where the assets folder may be, in the order it is looked for. An explicit choice (the option,
// then the environment) is the only place looked at: a wrong one is an error, not a fallback.
struct AssetPlaces {
  std::filesystem::path option;       // --assets
  std::filesystem::path environment;  // POMELLE_ASSETS
  std::filesystem::path programDir;   // the folder of the running executable
  std::filesystem::path sourceTree;   // the checkout's assets folder the program was built from
};

struct AssetLookup {
  std::filesystem::path found;  // empty: none usable
  std::vector<std::filesystem::path> looked;
  // "no assets folder found; looked in: A, B, ... (use --assets DIR or POMELLE_ASSETS)"
  std::string Error() const;
};

// The places of the running program: the environment, its executable's folder, its source tree.
AssetPlaces PlacesOfThisProgram(const std::filesystem::path& option);
AssetLookup LookForAssets(const AssetPlaces& places);

}  // namespace pomelle_app
