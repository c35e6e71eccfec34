#include "engine/storage/PreferenceStore.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/OutsideJson.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool FitsInt(const json& v) {
  if (v.is_number_unsigned())
    return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }
  return false;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file)
    : file_(std::move(file)), now_([] { return std::chrono::steady_clock::now(); }) {}

void PreferenceStore::SetClock(Clock clock) { now_ = std::move(clock); }

PreferenceStore::ReadOutcome PreferenceStore::ReadFile(const fs::path& path, Values& out, std::string& why) {
  out.clear();
  std::error_code ec;
  if (!fs::exists(path, ec) && !fs::is_symlink(path, ec)) return ReadOutcome::Missing;
  std::string bytes;
  if (!AtomicFile::Read(path, bytes)) {
    why = "cannot be read (or not a regular file)";
    return ReadOutcome::Damaged;
  }
  return ParseText(bytes, out, why) ? ReadOutcome::Ok : ReadOutcome::Damaged;
}

bool PreferenceStore::ParseText(std::string_view bytes, Values& out, std::string& why) {
  out.clear();
  const json root = OutsideJson::Parse(bytes, why);
  if (root.is_discarded() || !root.is_object()) {
    if (!root.is_discarded()) why = "not a JSON object";
    return false;
  }
  // A section may be missing (an empty store), but what is there must have the right types.
  if (auto ints = root.find("ints"); ints != root.end()) {
    if (!ints->is_object()) {
      why = "\"ints\" is not an object";
      out.clear();
      return false;
    }
    for (const auto& [key, value] : ints->items()) {
      if (!FitsInt(value)) {
        why = "\"ints\"." + key + " is not an int";
        out.clear();
        return false;
      }
      out.emplace(key, value.get<int>());
    }
  }
  if (auto strings = root.find("strings"); strings != root.end()) {
    if (!strings->is_object()) {
      why = "\"strings\" is not an object";
      out.clear();
      return false;
    }
    for (const auto& [key, value] : strings->items()) {
      if (!value.is_string()) {
        why = "\"strings\"." + key + " is not a string";
        out.clear();
        return false;
      }
      // Our writer never puts one key in both sections; such a file was edited or mixed up.
      if (!out.emplace(key, value.get<std::string>()).second) {
        why = "key " + key + " is both an int and a string";
        out.clear();
        return false;
      }
    }
  }
  return true;
}

bool PreferenceStore::Load() {
  values_.clear();
  dirty_ = false;
  std::string why;
  const ReadOutcome main = ReadFile(file_, values_, why);
  if (main == ReadOutcome::Ok) return true;
  if (main == ReadOutcome::Damaged) AtomicFile::MoveAside(file_, why);

  // Our writes never leave the file missing once it existed, so a lone .prev means an earlier run
  // moved a damaged file aside and was stopped before it could write the file again.
  const fs::path prev = file_.string() + ".prev";
  const ReadOutcome fallback = ReadFile(prev, values_, why);
  if (fallback == ReadOutcome::Ok) {
    Log::Warning("preferences restored from ", prev.string());
    dirty_ = true;  // puts the file back at the next flush
  } else if (fallback == ReadOutcome::Damaged) {
    AtomicFile::MoveAside(prev, why);
  }
  return main != ReadOutcome::Damaged;
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : def;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PreferenceStore::Set(const std::string& key, Value value) {
  // Screens often set the same preference every frame; that must not cost a write each time.
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(key, std::move(value));
  dirty_ = true;
  changedSinceFailure_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = changedSinceFailure_ = true;
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_ = changedSinceFailure_ = true;  // even when memory was empty: the file may still hold keys if Load was skipped
}

void PreferenceStore::FlushIfDirty() {
  if (!dirty_) return;
  // After a failed write a full disk would otherwise be written and synced every frame.
  if (failing_ && (!changedSinceFailure_ || now_() - failedAt_ < kRetryInterval)) return;
  Write();
}

bool PreferenceStore::Save() { return dirty_ ? Write() : true; }

bool PreferenceStore::Write() {
  json ints = json::object();
  json strings = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* n = std::get_if<int>(&value)) {
      ints[key] = *n;
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  const json root = {{"ints", std::move(ints)}, {"strings", std::move(strings)}};
  // Replace, not throw, on bytes that are not UTF-8: a save must never take the game down.
  const std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

  std::error_code ec;
  if (const fs::path folder = file_.parent_path(); !folder.empty() && !fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);  // a failure shows up as the write's error below
  }
  const WriteResult result = AtomicFile::Write(file_, text, /*logFailure=*/false);
  if (!result.ok) {
    if (!failing_) Log::Error("preferences not saved, retrying on the next change: ", result.error);
    failing_ = true;
    changedSinceFailure_ = false;
    failedAt_ = now_();
    return false;
  }
  if (failing_) Log::Info("preferences saved again to ", file_.string());
  failing_ = false;
  dirty_ = false;
  return true;
}

}  // namespace engine
