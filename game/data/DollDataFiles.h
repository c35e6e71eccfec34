#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/AtomicFile.h"
#include "game/data/CurrentData.h"
#include "game/data/RewardData.h"

// The player's file and the reward file under the data folder: whole-file saves through the
// atomic write protocol and loads that recover from damage. Knows nothing of the game's rules.
class DollDataFiles {
 public:
  // The write step; tests put faults here. It must not log: a failed save logs one line here.
  using Writer = std::function<engine::WriteResult(const std::filesystem::path&, std::string_view)>;

  enum class Load {
    Missing,       // no file
    Loaded,        // the file as it was
    FromPrevious,  // the file was damaged and moved aside; its previous copy was read
    Damaged,       // the file and its previous copy were damaged; both moved aside
  };

  explicit DollDataFiles(std::filesystem::path dataFolder);

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path PlayerFile() const;
  std::filesystem::path RewardFile() const;

  void SetWriter(Writer writer);

  // `hadDailyReward`: see DataJson::ReadCurrentData. A copy read from `.prev` is written back to
  // the file at once, so the next start finds a good file.
  Load LoadPlayer(CurrentData& out, bool& hadDailyReward);
  Load LoadReward(RewardData& out);

  // False after one logged error line; the old file is left as it was.
  bool SavePlayer(const CurrentData& data);
  bool SaveReward(const RewardData& data);

  // Removes the player's file and its previous copy: after a reset the old data must not come
  // back through the damage fallback. The newest of the two is first kept aside
  // ("<file>.reset-<time>"); when that fails nothing is removed.
  bool DeletePlayer();
  // Whether the player's file, the reward file or a previous copy of either is there.
  bool AnyPlayerFile() const;

 private:
  template <typename Record, typename ReadFn>
  Load LoadWithFallback(const std::filesystem::path& file, Record& out, ReadFn read);
  bool Save(const std::filesystem::path& file, const std::string& bytes);

  std::filesystem::path folder_;
  Writer writer_;
};
