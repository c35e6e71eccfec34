/*
 * Keeps a doll's looks as one row with a cursor on the look worn now: a pick cuts off what lies
 * after the cursor and appends, while undo and redo only move the cursor. Picks, moves and lock
 * changes set dirty_, and Flush turns them into one write of the whole file. Open has to come
 * before a Flush that should reach the disk, since it sets path_. The row keeps at least one look
 * and the cursor stays inside it, which Current relies on.
 */
#include "game/gameplay/PickHistory.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataPaths.h"
#include "game/data/SkinCode.h"

using Json = nlohmann::ordered_json;
using PROGRESS_TYPE = Configs::PROGRESS_TYPE;

namespace {

constexpr int kVersion = 1;

}  // namespace

void PickHistory::Reset(const Look& current) {
  // The braces copy `current` before the old list goes; Clear passes a reference into that very
  // list.
  looks_ = {current};
  cursor_ = 0;
  locks_.clear();
  dirty_ = false;
}

void PickHistory::Open(const std::filesystem::path& path, const Look& live) {
  Reset(live);
  path_ = path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string bytes, error;
  if (!engine::AtomicFile::Read(path, bytes)) error = "cannot be read";
  if (error.empty() && !FromJson(bytes, error)) Reset(live);
  if (!error.empty()) {
    engine::AtomicFile::MoveAside(path, error);
    // Dirty although nothing was picked, so the next Flush writes a new file where the damaged one
    // was.
    dirty_ = true;
    return;
  }
  // Only the outfit is kept between visits; the screen always opens on the first background.
  if (Current().outfit != live.outfit) {
    // A different outfit becomes a step, so Undo leads back to the saved one; a different
    // background alone replaces the saved one without a step.
    Record(live);
  } else if (Current().bg != live.bg) {
    looks_[static_cast<size_t>(cursor_)].bg = live.bg;
    dirty_ = true;
  }
}

void PickHistory::Record(const Look& look) {
  if (look == Current()) return;
  looks_.resize(static_cast<size_t>(cursor_) + 1);
  looks_.push_back(look);
  // With 101 looks and the cursor at 100, a pick makes 102 looks, Picks() is 101 and one look
  // leaves the front; the cursor lands on 100 again.
  if (Picks() > kMaxPicks) looks_.erase(looks_.begin(), looks_.begin() + (Picks() - kMaxPicks));
  cursor_ = static_cast<int>(looks_.size()) - 1;
  dirty_ = true;
}

const PickHistory::Look& PickHistory::Undo() {
  if (CanUndo()) {
    --cursor_;
    dirty_ = true;
  }
  return Current();
}

const PickHistory::Look& PickHistory::Redo() {
  if (CanRedo()) {
    ++cursor_;
    dirty_ = true;
  }
  return Current();
}

void PickHistory::SetLocked(PROGRESS_TYPE step, bool locked) {
  if (IsLocked(step) == locked) return;
  if (locked)
    locks_.insert(step);
  else
    locks_.erase(step);
  dirty_ = true;
}

void PickHistory::Clear() {
  // Leaves dirty_ false, so Flush does not bring the removed file back until something changes;
  // path_ stays for that write.
  Reset(Current());
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  std::filesystem::remove(path_.string() + ".prev", ec);
}

bool PickHistory::Flush() {
  if (!dirty_) return true;
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  if (!engine::DataPaths::EnsureFolder(path_.parent_path())) return false;
  if (!engine::AtomicFile::Write(path_, ToJson()).ok) return false;
  dirty_ = false;
  return true;
}

std::string PickHistory::ToJson() const {
  Json looks = Json::array();
  for (const Look& l : looks_) looks.push_back({{"outfit", l.outfit}, {"bg", l.bg}});
  Json locks = Json::array();
  // Locks are saved as enum numbers, so reordering PROGRESS_TYPE would change what existing files
  // mean.
  for (PROGRESS_TYPE s : locks_) locks.push_back(static_cast<int>(s));
  return Json{{"version", kVersion}, {"cursor", cursor_}, {"looks", looks}, {"locks", locks}}.dump();
}

bool PickHistory::FromJson(const std::string& text, std::string& error) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", false;
  if (!j.contains("looks") || !j["looks"].is_array() || j["looks"].empty()) return error = "no looks", false;
  if (!j.contains("cursor") || !j["cursor"].is_number_integer()) return error = "no cursor", false;
  // Everything is read into locals and moved into the members only at the end, so an early return
  // leaves the history as it was.
  std::vector<Look> looks;
  for (const Json& l : j["looks"]) {
    if (!l.is_object() || !l.contains("outfit") || !l["outfit"].is_string() || !l.contains("bg") ||
        !l["bg"].is_number_integer())
      return error = "a look without outfit and background", false;
    Look look{l["outfit"].get<std::string>(), l["bg"].get<int>()};
    if (look.outfit.size() != static_cast<size_t>(SkinCode::kLength) || look.bg < 0)
      return error = "a look out of range", false;
    looks.push_back(std::move(look));
  }
  const int cursor = j["cursor"].get<int>();
  if (cursor < 0 || cursor >= static_cast<int>(looks.size())) return error = "cursor out of range", false;
  std::set<PROGRESS_TYPE> locks;
  if (j.contains("locks") && j["locks"].is_array()) {
    for (const Json& s : j["locks"]) {
      if (!s.is_number_integer()) continue;
      const int v = s.get<int>();
      if (v >= 0 && v <= static_cast<int>(PROGRESS_TYPE::BACK_GROUND)) locks.insert(static_cast<PROGRESS_TYPE>(v));
    }
  }
  // A longer list than this build keeps is cut from the oldest end, as Record would have.
  const int excess = static_cast<int>(looks.size()) - 1 - kMaxPicks;
  int newCursor = cursor;
  if (excess > 0) {
    looks.erase(looks.begin(), looks.begin() + excess);
    // 105 looks with the cursor at 50 give an excess of 4 and a new cursor of 46; a cursor inside
    // the cut part lands on the oldest look kept.
    newCursor = std::max(0, cursor - excess);
  }
  looks_ = std::move(looks);
  cursor_ = newCursor;
  locks_ = std::move(locks);
  return true;
}
