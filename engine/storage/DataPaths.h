#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Where the game keeps what it writes.
class DataPaths {
 public:
  // "$XDG_DATA_HOME/pomelle" when that variable holds an absolute path, else
  // "~/.local/share/pomelle"; on platforms without those conventions, SDL's per-user folder.
  static std::filesystem::path DefaultFolder();

  // Creates the folder and its parents. Errors are logged and returned as false, never thrown.
  static bool EnsureFolder(const std::filesystem::path& folder);

  // The game names its files "/Data/DollData.json"; joined as-is that would be an absolute path
  // outside the data folder, so the leading separators are dropped.
  static std::filesystem::path Under(const std::filesystem::path& folder, std::string_view gamePath);
};

}  // namespace engine
