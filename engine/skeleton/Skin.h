#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class RegionAttachment;
class SkeletonData;

// A map from (slot, attachment name) to an attachment of one skeleton's data. The data's own
// skins are fixed; a figure builds combined skins by starting empty and adding skins in order,
// where a later skin replaces what an earlier one put under the same slot and name.
class Skin {
 public:
  struct Entry {
    uint64_t key;  // slot << 32 | name id: sorted, so adding is a merge
    const RegionAttachment* attachment;
    int Slot() const { return static_cast<int>(key >> 32); }
    int NameId() const { return static_cast<int>(key & 0xffffffffu); }
  };

  explicit Skin(std::string name = {});

  const std::string& Name() const { return name_; }
  // Copies every attachment of `other` into this skin, replacing same slot + name entries. A skin
  // of another skeleton's data is refused with a warning (its slot numbers mean other slots).
  void AddSkin(const Skin& other);
  void SetAttachment(int slot, int nameId, const RegionAttachment* attachment);
  const RegionAttachment* GetAttachment(int slot, int nameId) const;
  void Clear();

  std::span<const Entry> Entries() const { return entries_; }
  // The data whose attachments this skin holds; none while empty.
  const SkeletonData* Data() const { return owner_; }

 private:
  friend class SkeletonData;
  static uint64_t Key(int slot, int nameId) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(slot)) << 32) | static_cast<uint32_t>(nameId);
  }

  std::string name_;
  std::vector<Entry> entries_;
  std::vector<Entry> scratch_;  // merge buffer kept for the next AddSkin
  const SkeletonData* owner_ = nullptr;
  // Skins built by a figure keep the data alive; the data's own skins leave this empty.
  std::shared_ptr<const SkeletonData> keepAlive_;
};

}  // namespace engine
