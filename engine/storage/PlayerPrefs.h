#pragma once
#include <string>

namespace engine {

class PreferenceStore;

// The game-wide preference store, as the game's code reaches it. The loop installs the store it
// loaded from the data folder; without one, reads give defaults and writes are dropped with a
// warning.
class PlayerPrefs {
 public:
  static void Use(PreferenceStore* store);
  static PreferenceStore* Store();

  static int GetInt(const std::string& key, int def = 0);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void Save();
};

}  // namespace engine
