#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Integers and strings under text keys, kept in memory and saved to one JSON file
// ({"ints":{...},"strings":{...}}). A key holds one value: setting an int replaces a string of the
// same key and the other way round; reading it as the other type gives the default.
//
// Setters only change memory. The loop calls FlushIfDirty() once a frame and Save() at focus loss,
// quit and termination, so a kill loses at most the last frame's changes, never the file.
// Main thread only.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  PreferenceStore(PreferenceStore&&) = default;
  PreferenceStore& operator=(PreferenceStore&&) = default;

  // Replaces memory with the file's contents, discarding unsaved changes. A missing file gives an
  // empty store. A file that does not parse or holds wrong types is moved aside with a warning and
  // "<file>.prev" is used instead (then the file is rewritten at the next flush); if that is damaged
  // too, the store starts empty. Returns false when damaged data was found, whatever was recovered.
  bool Load();

  int GetInt(const std::string& key, int def) const;
  std::string GetString(const std::string& key, const std::string& def) const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file when something changed since the last successful write. A failed write keeps
  // the changes dirty and is logged once until a write succeeds again; after it this call tries
  // again only once something changed and kRetryInterval has passed (Save() always tries).
  void FlushIfDirty();
  static constexpr std::chrono::seconds kRetryInterval{5};
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void SetClock(Clock clock);  // for tests
  // The same, for the moments that must not wait for the next frame. True when the file now holds
  // what memory holds.
  bool Save();

  bool IsDirty() const { return dirty_; }

  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  // The file's text into values; false (with `why`, `out` empty) for anything our writer would not
  // have written.
  static bool ParseText(std::string_view bytes, Values& out, std::string& why);
  const std::filesystem::path& File() const { return file_; }

 private:
  enum class ReadOutcome { Missing, Ok, Damaged };
  static ReadOutcome ReadFile(const std::filesystem::path& path, Values& out, std::string& why);
  bool Write();
  void Set(const std::string& key, Value value);

  std::filesystem::path file_;
  Values values_;
  bool dirty_ = false;
  bool failing_ = false;
  bool changedSinceFailure_ = false;
  std::chrono::steady_clock::time_point failedAt_{};
  Clock now_;
};

}  // namespace engine
