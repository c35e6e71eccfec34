/*
 * Builds the shared skeleton data from JSON and answers lookups on it by name or id. Load goes
 * through a cache keyed by resource path: a miss reads the text, has SkeletonJson fill a new
 * object through Build, merges the skin packs and only then stores the result. Parse and FromJson
 * use the same Build but neither the cache nor the packs. A failed load is not stored, so the next
 * request for that path tries again.
 */
#include "engine/skeleton/SkeletonData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/storage/OutsideJson.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  // A static initialiser runs once, so the clearing callback is registered on the first call only;
  // the comma expression just gives the variable a value.
  static const bool reset = (StaticState::OnReset([] { cache.clear(); }), true);
  (void)reset;
  return cache;
}

}  // namespace

SkeletonData::SkeletonData(Private, std::string name) : name_(std::move(name)) {}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  auto text = Resources::LoadText(resourcePath);
  if (!text) return nullptr;  // Resources has said which path is missing
  auto json = engine::OutsideJson::Parse(text->text);
  if (json.is_discarded()) {
    Log::Warning("skeleton \"", resourcePath, "\": not valid JSON");
    return nullptr;
  }
  auto data = Build(json, resourcePath);
  if (!data) return nullptr;
  // Build returns a non-const pointer so that packs can still be added here; they must be in
  // before the data is cached and handed out as const.
  data->MergeSkinPacks(resourcePath + "Skins");
  cache[resourcePath] = data;
  return data;
}

// Item skins live outside the figure's own file so that the catalogue can grow without touching
// the figure; packs merge in name order, so a later pack may override an earlier one.
void SkeletonData::MergeSkinPacks(const std::string& folder) {
  for (auto& pack : Resources::LoadAllText(folder)) {
    std::string file = folder + "/" + pack->name;
    auto json = engine::OutsideJson::Parse(pack->text);
    if (json.is_discarded()) {
      Log::Warning("skin pack \"", file, "\": not valid JSON; skipped");
      continue;
    }
    // The result is ignored on purpose of the loop: a rejected pack has already warned, and the
    // remaining packs are still merged.
    SkeletonJson::ReadSkinPack(json, file, *this);
  }
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& name) {
  auto json = engine::OutsideJson::Parse(text);
  if (json.is_discarded()) {
    Log::Warning("skeleton \"", name, "\": not valid JSON");
    return nullptr;
  }
  return FromJson(json, name);
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const nlohmann::json& json, const std::string& name) {
  return Build(json, name);
}

std::shared_ptr<SkeletonData> SkeletonData::Build(const nlohmann::json& json, const std::string& name) {
  auto data = std::make_shared<SkeletonData>(Private{}, name);
  // A failed Read may leave the object partly filled; it is dropped here, so callers get either
  // complete data or null.
  if (!SkeletonJson::Read(json, *data)) return nullptr;
  return data;
}

void SkeletonData::ClearCache() { Cache().clear(); }

int SkeletonData::FindBoneIndex(std::string_view name) const {
  auto it = boneIndex_.find(name);
  return it == boneIndex_.end() ? -1 : it->second;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
  auto it = slotIndex_.find(name);
  return it == slotIndex_.end() ? -1 : it->second;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
  auto it = skinByName_.find(name);
  if (it != skinByName_.end()) return it->second;
  Log::Warning("skeleton \"", name_, "\" has no skin \"", name, "\"");
  return nullptr;
}

bool SkeletonData::HasSkin(std::string_view name) const { return skinByName_.contains(name); }

std::vector<std::string> SkeletonData::SkinNames() const {
  std::vector<std::string> out;
  // The map is sorted by key, so names come out in string order, not in the order of the file.
  for (auto& [n, s] : skinByName_) out.push_back(n);
  return out;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  auto it = animations_.find(name);
  if (it != animations_.end()) return &it->second;
  Log::Warning("skeleton \"", name_, "\" has no animation \"", name, "\"");
  return nullptr;
}

bool SkeletonData::HasAnimation(std::string_view name) const { return animations_.contains(name); }

std::vector<std::string> SkeletonData::AnimationNames() const {
  std::vector<std::string> out;
  for (auto& [n, a] : animations_) out.push_back(n);
  return out;
}

int SkeletonData::NameId(std::string_view name) const {
  auto it = nameIds_.find(name);
  return it == nameIds_.end() ? -1 : it->second;
}

const std::string& SkeletonData::NameOf(int id) const {
  // Static, so that the reference returned for an id out of range, such as -1, stays valid after
  // the call.
  static const std::string none;
  return id >= 0 && id < static_cast<int>(names_.size()) ? names_[id] : none;
}

int SkeletonData::InternName(const std::string& name) {
  // The id is the size of names_ before the push, which is the index the name then gets: with two
  // names stored, a new one gets id 2. For a known name try_emplace changes nothing and the old id
  // is returned.
  auto [it, added] = nameIds_.try_emplace(name, static_cast<int>(names_.size()));
  if (added) names_.push_back(name);
  return it->second;
}

Skin& SkeletonData::AddSkin(const std::string& name) {
  if (skinByName_.contains(name)) {
    Log::Warning("skeleton \"", name_, "\": skin \"", name, "\" defined again; the later one replaces it");
    for (auto& s : skins_) {
      if (s->Name() != name) continue;
      s->Clear();  // same object: what skinByName_ points at stays valid
      return *s;
    }
  }
  // The vector holds pointers, so the Skin itself does not move when skins_ grows, and the raw
  // pointers in skinByName_ and defaultSkin_ stay valid.
  auto& skin = *skins_.emplace_back(std::make_unique<Skin>(name));
  skin.owner_ = this;
  skinByName_[name] = &skin;
  if (name == "default") defaultSkin_ = &skin;
  return skin;
}

}  // namespace engine
