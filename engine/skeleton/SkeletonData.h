#pragma once
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonParts.h"
#include "engine/skeleton/Skin.h"

namespace engine {

// What every figure of one skeleton shares: bones, slots, skins and animations, loaded once per
// resource path (five dolls, one data). Read-only after loading, apart from lazily loaded
// attachment pictures. Format in this module's README.
class SkeletonData : public std::enable_shared_from_this<SkeletonData> {
  struct Private {};

 public:
  explicit SkeletonData(Private, std::string name);

  // Cached per resource path; none (with one warning) when the file is missing or malformed.
  // Also merges the skin packs in the folder "<resourcePath>Skins/" (README: skin packs).
  static std::shared_ptr<const SkeletonData> Load(const std::string& resourcePath);
  static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& json, const std::string& name);
  static std::shared_ptr<const SkeletonData> Parse(std::string_view text, const std::string& name);
  static void ClearCache();

  const std::string& Name() const { return name_; }

  int BoneCount() const { return static_cast<int>(bones_.size()); }
  int SlotCount() const { return static_cast<int>(slots_.size()); }
  const BoneData& BoneAt(int index) const { return bones_[index]; }
  const SlotData& SlotAt(int index) const { return slots_[index]; }
  int FindBoneIndex(std::string_view name) const;  // -1 when unknown
  int FindSlotIndex(std::string_view name) const;

  // None, with one warning naming the skeleton and the skin, for an unknown name.
  const Skin* FindSkin(std::string_view name) const;
  bool HasSkin(std::string_view name) const;
  // The skin named "default", if any: where a figure's skin has no attachment, this one's shows.
  const Skin* DefaultSkin() const { return defaultSkin_; }
  std::vector<std::string> SkinNames() const;

  // None, with one warning, for an unknown name.
  const Animation* FindAnimation(std::string_view name) const;
  bool HasAnimation(std::string_view name) const;
  std::vector<std::string> AnimationNames() const;

  // Attachment names are interned: slots and keys carry ids. -1 for a name never used.
  int NameId(std::string_view name) const;
  const std::string& NameOf(int id) const;

 private:
  friend class SkeletonJson;
  static std::shared_ptr<SkeletonData> Build(const nlohmann::json& json, const std::string& name);
  void MergeSkinPacks(const std::string& folder);
  int InternName(const std::string& name);
  Skin& AddSkin(const std::string& name);
  RegionAttachment& NewAttachment() { return attachments_.emplace_back(); }

  std::string name_;
  std::string images_;  // picture path prefix, also the default of skin packs
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::map<std::string, int, std::less<>> boneIndex_, slotIndex_, nameIds_;
  std::vector<std::string> names_;
  std::deque<RegionAttachment> attachments_;  // stable addresses: skins point at them
  std::vector<std::unique_ptr<Skin>> skins_;
  std::map<std::string, const Skin*, std::less<>> skinByName_;
  const Skin* defaultSkin_ = nullptr;
  std::map<std::string, Animation, std::less<>> animations_;
};

}  // namespace engine
