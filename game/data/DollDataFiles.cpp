/*
 * Loads and saves the player's file and the reward file as whole texts, with DataJson doing the
 * conversion. A load tries the file, then its ".prev" copy; whatever fails to read is moved aside,
 * and a good copy is written back under the file's own name. Each save ends in Save, which calls
 * the replaceable writer_ and logs a failure. Deleting first keeps the newest copy aside.
 */
#include "game/data/DollDataFiles.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/OutsideJson.h"
#include "game/data/DataJson.h"

namespace fs = std::filesystem;

namespace {

engine::WriteResult AtomicWrite(const fs::path& path, std::string_view bytes) {
  return engine::AtomicFile::Write(path, bytes, false);
}

// Appends to the full name, giving DollData.json.prev; replace_extension would drop the .json.
fs::path PrevOf(const fs::path& file) { return fs::path(file.string() + ".prev"); }

// Our saves always write every member, so "{}" is a blanked file, not a fresh start.
bool NotEmptyObject(const std::string& bytes, std::string& error) {
  const nlohmann::json j = engine::OutsideJson::Parse(bytes);
  if (j.is_object() && j.empty()) {
    error = "an empty object";
    return false;
  }
  return true;
}

}  // namespace

DollDataFiles::DollDataFiles(fs::path dataFolder) : folder_(std::move(dataFolder)), writer_(AtomicWrite) {}

fs::path DollDataFiles::PlayerFile() const { return engine::DataPaths::Under(folder_, "/Data/DollData.json"); }
fs::path DollDataFiles::RewardFile() const { return engine::DataPaths::Under(folder_, "/Data/ReWardData.json"); }

// An empty function puts the default back, since calling an empty std::function throws.
void DollDataFiles::SetWriter(Writer writer) { writer_ = writer ? std::move(writer) : Writer(AtomicWrite); }

template <typename Record, typename ReadFn>
DollDataFiles::Load DollDataFiles::LoadWithFallback(const fs::path& file, Record& out, ReadFn read) {
  // With an error code the checks do not throw; a path that cannot be examined counts as not
  // there.
  std::error_code ec;
  const bool exists = fs::exists(file, ec);
  const bool prevExists = fs::exists(PrevOf(file), ec);
  if (!exists && !prevExists) return Load::Missing;

  std::string bytes, error;
  if (exists) {
    if (engine::AtomicFile::Read(file, bytes) && read(bytes, out, error)) return Load::Loaded;
    // Still empty when the reader never ran because the bytes could not be fetched.
    if (error.empty()) error = "cannot be read";
    // Comes before the copy is tried, because the write-back below uses this same name.
    engine::AtomicFile::MoveAside(file, error);
  }
  // A kill between the two renames of a save can leave only the previous copy.
  if (prevExists) {
    if (engine::AtomicFile::Read(PrevOf(file), bytes) && read(bytes, out, error)) {
      engine::Log::Warning("Loaded the previous copy of ", file.string());
      // The file comes back from the copy: the next save then keeps a good .prev.
      if (!Save(file, bytes)) engine::Log::Warning("The previous copy stays the only good one: ", file.string());
      return Load::FromPrevious;
    }
    engine::AtomicFile::MoveAside(PrevOf(file), error.empty() ? "cannot be read" : error);
  }
  // Also the result when the file was damaged and there was no copy.
  return Load::Damaged;
}

DollDataFiles::Load DollDataFiles::LoadPlayer(CurrentData& out, bool& hadDailyReward) {
  hadDailyReward = false;
  const Load result =
      LoadWithFallback(PlayerFile(), out, [&](const std::string& bytes, CurrentData& data, std::string& error) {
        return NotEmptyObject(bytes, error) && DataJson::ReadCurrentData(bytes, data, error, &hadDailyReward);
      });
  // Needed because the reader does not run for a missing, unreadable or blanked file, and `out`
  // would keep the caller's old values.
  if (result == Load::Missing || result == Load::Damaged) out = CurrentData{};
  return result;
}

DollDataFiles::Load DollDataFiles::LoadReward(RewardData& out) {
  return LoadWithFallback(RewardFile(), out, [](const std::string& bytes, RewardData& data, std::string& error) {
    return NotEmptyObject(bytes, error) && DataJson::ReadRewardData(bytes, data, error);
  });
}

bool DollDataFiles::Save(const fs::path& file, const std::string& bytes) {
  const engine::WriteResult result = writer_(file, bytes);
  if (!result.ok) {
    // The path is added only if the writer's message lacks it, so the log line names it once.
    const bool named = result.error.find(file.string()) != std::string::npos;
    engine::Log::Error("Save failed, the data stays in memory for the next save: ",
                       named ? result.error : file.string() + ": " + result.error);
  }
  return result.ok;
}

bool DollDataFiles::SavePlayer(const CurrentData& data) { return Save(PlayerFile(), DataJson::Write(data)); }

bool DollDataFiles::SaveReward(const RewardData& data) { return Save(RewardFile(), DataJson::Write(data)); }

bool DollDataFiles::DeletePlayer() {
  // Never lost outright: the newest copy is kept aside, where a tester or a support request can
  // still find the player's dolls.
  std::error_code ec;
  const fs::path file = PlayerFile();
  // With both present only the main file is kept aside; the copy counts as the newest only when it
  // is alone.
  const fs::path newest = fs::exists(file, ec) ? file : PrevOf(file);
  if (!fs::exists(newest, ec)) return false;
  if (engine::AtomicFile::KeepAside(newest, "reset", "the player's data is rebuilt").empty()) return false;
  // Removing a file that is not there is no error, so either of the two may be missing.
  fs::remove(file, ec);
  fs::remove(PrevOf(file), ec);
  return true;
}

bool DollDataFiles::AnyPlayerFile() const {
  std::error_code ec;
  for (const fs::path& f : {PlayerFile(), RewardFile()}) {
    // A lone copy counts, since a load can still recover from it.
    if (fs::exists(f, ec) || fs::exists(PrevOf(f), ec)) return true;
  }
  return false;
}
