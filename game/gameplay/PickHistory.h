#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/core/Configs.h"

// The undo and redo history of one doll in the dress-up screen: every look the player made, the
// one worn now marked by a cursor, and the steps the player locked against a surprise dress.
//
// Kept in its own file per doll, written whole through AtomicFile. Changes only mark the history
// dirty; Flush writes at most once, so a frame with many changes costs one write.
class PickHistory {
 public:
  struct Look {
    std::string outfit;  // the 28-character skin code
    int bg = 0;          // the background index
    bool operator==(const Look&) const = default;
  };

  // A pick is one step; the oldest go first past this many.
  static constexpr int kMaxPicks = 100;

  // Starts afresh with `current` as the only look (no file, nothing to undo).
  void Reset(const Look& current);
  // Reads the doll's file at `path` (kept as the place of later writes). A missing file starts
  // afresh; a damaged one is moved aside with a warning and starts afresh. When the file's current
  // look is not `live` (a pick whose write a kill cut off), `live` becomes one more step.
  void Open(const std::filesystem::path& path, const Look& live);
  // Closes without a file: later changes stay in memory.
  void Detach() { path_.clear(); }

  // A new look after a pick: drops the looks that could be redone. The same look again is no step.
  void Record(const Look& look);
  bool CanUndo() const { return cursor_ > 0; }
  bool CanRedo() const { return cursor_ + 1 < static_cast<int>(looks_.size()); }
  // The look to go back or forward to; the current look when there is none.
  const Look& Undo();
  const Look& Redo();
  const Look& Current() const { return looks_[static_cast<size_t>(cursor_)]; }
  int Picks() const { return static_cast<int>(looks_.size()) - 1; }
  int Cursor() const { return cursor_; }

  bool IsLocked(Configs::PROGRESS_TYPE step) const { return locks_.count(step) > 0; }
  void SetLocked(Configs::PROGRESS_TYPE step, bool locked);
  const std::set<Configs::PROGRESS_TYPE>& Locks() const { return locks_; }

  // Nothing to undo or redo and no locks; the file is removed (the doll is completed).
  void Clear();

  bool Dirty() const { return dirty_; }
  // Writes the file when there are unwritten changes; false when that write failed (the changes
  // stay dirty for the next flush).
  bool Flush();

  std::string ToJson() const;
  // False (and the history untouched) for damaged text.
  bool FromJson(const std::string& text, std::string& error);

 private:
  std::vector<Look> looks_{Look{}};
  int cursor_ = 0;
  std::set<Configs::PROGRESS_TYPE> locks_;
  std::filesystem::path path_;
  bool dirty_ = false;
};
