/*
 * Forwards preference calls to one installed store, held in a file-wide pointer. Until Use()
 * installs one, reads return the caller's default, HasKey is false, and deletes and saves quietly
 * do nothing. Setting a value goes through Ready, which logs the key it drops.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {
namespace {
// Not owned: nothing here deletes it, so the installer must replace or clear it before destroying
// the store.
PreferenceStore* g_store = nullptr;

bool Ready(const std::string& key) {
  if (g_store) return true;
  Log::Warning("PlayerPrefs: no preference store; dropped write of ", key);
  return false;
}
}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) { g_store = store; }
PreferenceStore* PlayerPrefs::Store() { return g_store; }

int PlayerPrefs::GetInt(const std::string& key, int def) { return g_store ? g_store->GetInt(key, def) : def; }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  return g_store ? g_store->GetString(key, def) : def;
}

bool PlayerPrefs::HasKey(const std::string& key) { return g_store && g_store->HasKey(key); }

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (Ready(key)) g_store->SetInt(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (Ready(key)) g_store->SetString(key, value);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (g_store) g_store->DeleteKey(key);
}

void PlayerPrefs::Save() {
  if (g_store) g_store->Save();
}

}  // namespace engine
