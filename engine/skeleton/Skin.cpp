/*
 * Stores a skin as one vector sorted by a packed slot and name key, so a lookup is a binary search
 * and combining two skins is one linear pass. AddSkin ties an unowned skin to the other's skeleton
 * data before copying.
 */
#include "engine/skeleton/Skin.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

Skin::Skin(std::string name) : name_(std::move(name)) {}

void Skin::AddSkin(const Skin& other) {
  if (&other == this || other.entries_.empty()) return;
  if (!owner_) {
    owner_ = other.owner_;
    // Entries hold raw pointers, so the data has to outlive this skin. When the other skin has no
    // keepAlive_, the owner supplies the reference itself.
    keepAlive_ = other.keepAlive_ ? other.keepAlive_ : other.owner_->shared_from_this();
  } else if (owner_ != other.owner_) {
    Log::Warning("skin \"", name_, "\": skin \"", other.name_, "\" belongs to another skeleton; not added");
    return;
  }
  if (entries_.empty()) {
    entries_ = other.entries_;
    return;
  }
  scratch_.clear();
  scratch_.reserve(entries_.size() + other.entries_.size());
  auto a = entries_.cbegin();
  auto b = other.entries_.cbegin();
  // With keys 1, 4 here and 4, 6 there, 1 is copied, this 4 is skipped, the other 4 is taken and 6
  // comes from the tail insert.
  while (a != entries_.cend() && b != other.entries_.cend()) {
    if (a->key < b->key) {
      scratch_.push_back(*a++);
    } else {
      if (a->key == b->key) ++a;  // the added skin wins
      scratch_.push_back(*b++);
    }
  }
  scratch_.insert(scratch_.end(), a, entries_.cend());
  scratch_.insert(scratch_.end(), b, other.entries_.cend());
  entries_.swap(scratch_);
}

void Skin::SetAttachment(int slot, int nameId, const RegionAttachment* attachment) {
  Entry e{Key(slot, nameId), attachment};
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), e.key, [](const Entry& x, uint64_t k) { return x.key < k; });
  if (it != entries_.end() && it->key == e.key) {
    it->attachment = attachment;
  } else {
    entries_.insert(it, e);
  }
}

const RegionAttachment* Skin::GetAttachment(int slot, int nameId) const {
  // Cast to unsigned, -1 would become 0xffffffff, an ordinary key half, so empty ids stop here.
  if (slot < 0 || nameId < 0) return nullptr;
  uint64_t key = Key(slot, nameId);
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& x, uint64_t k) { return x.key < k; });
  return it != entries_.end() && it->key == key ? it->attachment : nullptr;
}

void Skin::Clear() { entries_.clear(); }

}  // namespace engine
