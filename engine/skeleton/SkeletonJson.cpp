/*
 * Turns skeleton and skin pack JSON into the bones, slots, skins and animations of a SkeletonData.
 * Read works in order of dependence: bones first, then slots that refer to bones, then skins and
 * animations that refer to both by index. Structural errors in bones or slots, or a wrong
 * top-level type, make it return false, while smaller faults mostly warn and fall back or skip the
 * entry. ReadSkinPack later adds skins to data already read, through the same ReadSkins.
 * Attachment names from all these places go through InternName, so equal names share one id.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Typed access to JSON fields, with warnings that name the source. It holds a reference to the
// file name, so that string must outlive the reader.
struct Reader {
  const std::string& file;

  template <typename... Args>
  void Warn(const Args&... args) const {
    Log::Warning("skeleton \"", file, "\": ", args...);
  }
  // A missing key gives the fallback silently, since most fields are optional; a value of the
  // wrong type gives it with a warning. The object must be a JSON object.
  float Num(const json& obj, const char* key, float fallback, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) {
      Warn(where, ": \"", key, "\" is not a number");
      return fallback;
    }
    return it->get<float>();
  }
  // A missing key and a value that is not a string both give an empty string without a warning, so
  // callers that require the field must test for empty.
  std::string Str(const json& obj, const char* key) const {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string{};
  }
  Color Colour(const json& obj, const char* key, Color fallback, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    Color c;
    // Color::Parse is tried only on a string; a value of another type takes the same path as an
    // unreadable colour, a warning and the fallback.
    if (!it->is_string() || !Color::Parse(it->get<std::string>().c_str(), c)) {
      Warn(where, ": \"", key, "\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return fallback;
    }
    return c;
  }
  Curve ReadCurve(const json& key, const std::string& where) const {
    auto it = key.find("curve");
    if (it == key.end() || (it->is_string() && *it == "linear")) return Curve::Linear();
    if (it->is_string() && *it == "stepped") return Curve::Stepped();
    // All four elements are checked as numbers before get is called, so a list such as [0, 0, "a",
    // 1] ends in the warning and a linear curve instead of an exception.
    if (it->is_array() && it->size() == 4 &&
        std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); })) {
      return Curve::Bezier((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
    }
    Warn(where, ": curve must be \"linear\", \"stepped\" or [x1, y1, x2, y2]; linear used");
    return Curve::Linear();
  }
};

// Fills the bones in file order together with the name-to-index map. A missing or repeated name,
// or a parent not yet listed, fails the whole skeleton, because children refer to parents by index
// and Skeleton::UpdateWorldTransform relies on parents standing first.
bool ReadBones(const Reader& r, const json& list, std::vector<BoneData>& bones,
               std::map<std::string, int, std::less<>>& index) {
  if (!list.is_array() || list.empty()) {
    r.Warn("\"bones\" must be a non-empty list");
    return false;
  }
  for (auto& b : list) {
    BoneData d;
    d.name = b.is_object() ? r.Str(b, "name") : "";
    if (d.name.empty() || index.contains(d.name)) {
      r.Warn("every bone needs a unique name");
      return false;
    }
    std::string where = "bone \"" + d.name + "\"";
    if (std::string parent = r.Str(b, "parent"); !parent.empty()) {
      // The map holds just the bones read so far, so a parent found here has a smaller index; a
      // bone naming itself as parent is refused as well.
      auto it = index.find(parent);
      if (it == index.end()) {
        r.Warn(where, ": parent \"", parent, "\" must be listed before it");
        return false;
      }
      d.parent = it->second;
    }
    d.x = r.Num(b, "x", 0, where);
    d.y = r.Num(b, "y", 0, where);
    d.rotation = r.Num(b, "rotation", 0, where);
    d.scaleX = r.Num(b, "scaleX", 1, where);
    d.scaleY = r.Num(b, "scaleY", 1, where);
    d.length = r.Num(b, "length", 0, where);
    // Must come before the push: the current size is the index this bone is about to get, 0 for
    // the first one.
    index[d.name] = static_cast<int>(bones.size());
    bones.push_back(std::move(d));
  }
  return true;
}

template <typename Key>
void SortKeys(std::vector<Key>& keys) {
  // The sort is stable, so keys with equal times keep their order in the file.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Reads the rotate, translate and scale keys of each bone into separate timelines. An unknown bone
// or a malformed list is skipped with a warning, and the rest of the animation is still read.
void ReadBoneTimelines(const Reader& r, const json& bones, const SkeletonData& data, Animation& anim) {
  if (!bones.is_object()) return r.Warn("animation \"", anim.name, "\": \"bones\" is not an object");
  for (auto& [boneName, timelines] : bones.items()) {
    int bone = data.FindBoneIndex(boneName);
    std::string where = "animation \"" + anim.name + "\", bone \"" + boneName + "\"";
    if (bone < 0 || !timelines.is_object()) {
      r.Warn(where, ": no such bone; skipped");
      continue;
    }
    static const std::pair<const char*, BoneTimeline::Kind> kinds[] = {{"rotate", BoneTimeline::Kind::Rotate},
                                                                       {"translate", BoneTimeline::Kind::Translate},
                                                                       {"scale", BoneTimeline::Kind::Scale}};
    for (auto& [kindName, kind] : kinds) {
      auto it = timelines.find(kindName);
      if (it == timelines.end()) continue;
      if (!it->is_array()) {
        r.Warn(where, ": \"", kindName, "\" is not a list of keys");
        continue;
      }
      BoneTimeline tl{bone, kind, {}};
      // An axis left out must have no effect: a key with only "x": 2 gives (2, 1) for a scale and
      // (2, 0) for a translation.
      float fallback = kind == BoneTimeline::Kind::Scale ? 1 : 0;
      for (auto& k : *it) {
        if (!k.is_object()) continue;
        BoneKey key;
        key.time = r.Num(k, "time", 0, where);
        if (kind == BoneTimeline::Kind::Rotate) {
          key.a = r.Num(k, "angle", 0, where);
        } else {
          key.a = r.Num(k, "x", fallback, where);
          key.b = r.Num(k, "y", fallback, where);
        }
        key.curve = r.ReadCurve(k, where);
        tl.keys.push_back(key);
      }
      // An empty timeline is never stored, which also makes the back() below valid.
      if (tl.keys.empty()) continue;
      SortKeys(tl.keys);
      // After sorting, the last key has the latest time, so the duration grows to the latest key
      // of any timeline: ends at 0.5 and 1.2 give 1.2.
      anim.duration = std::max(anim.duration, tl.keys.back().time);
      anim.bones.push_back(std::move(tl));
    }
  }
}

// Reads attachment and colour keys per slot. Interning comes in as a function because InternName
// is private to SkeletonData and open to SkeletonJson, not to this free function.
void ReadSlotTimelines(const Reader& r, const json& slots, SkeletonData& data, Animation& anim,
                       const std::function<int(const std::string&)>& intern) {
  if (!slots.is_object()) return r.Warn("animation \"", anim.name, "\": \"slots\" is not an object");
  for (auto& [slotName, timelines] : slots.items()) {
    int slot = data.FindSlotIndex(slotName);
    std::string where = "animation \"" + anim.name + "\", slot \"" + slotName + "\"";
    if (slot < 0 || !timelines.is_object()) {
      r.Warn(where, ": no such slot; skipped");
      continue;
    }
    if (auto it = timelines.find("attachment"); it != timelines.end() && it->is_array()) {
      SlotAttachmentTimeline tl{slot, {}};
      for (auto& k : *it) {
        if (!k.is_object()) continue;
        AttachmentKey key;
        key.time = r.Num(k, "time", 0, where);
        auto name = k.find("name");
        // A missing name, or one that is not a string such as null, becomes -1, the id that stands
        // for an empty slot.
        key.name = name != k.end() && name->is_string() ? intern(name->get<std::string>()) : -1;
        tl.keys.push_back(key);
      }
      SortKeys(tl.keys);
      if (!tl.keys.empty()) {
        anim.duration = std::max(anim.duration, tl.keys.back().time);
        anim.attachments.push_back(std::move(tl));
      }
    }
    if (auto it = timelines.find("color"); it != timelines.end() && it->is_array()) {
      SlotColorTimeline tl{slot, {}};
      for (auto& k : *it) {
        if (!k.is_object()) continue;
        ColorKey key;
        key.time = r.Num(k, "time", 0, where);
        // A key without a colour counts as white, the same default that a slot's own colour has.
        key.color = r.Colour(k, "color", Color::White(), where);
        key.curve = r.ReadCurve(k, where);
        tl.keys.push_back(key);
      }
      SortKeys(tl.keys);
      if (!tl.keys.empty()) {
        anim.duration = std::max(anim.duration, tl.keys.back().time);
        anim.colors.push_back(std::move(tl));
      }
    }
  }
}

}  // namespace

bool SkeletonJson::Read(const json& root, SkeletonData& out) {
  const Reader r{out.name_};
  if (!root.is_object()) {
    r.Warn("not a JSON object");
    return false;
  }
  try {
    // Without "bones" the default is a JSON null, which ReadBones refuses as not being a list;
    // slots, skins and animations default to empty containers and may be left out.
    if (!ReadBones(r, root.value("bones", json()), out.bones_, out.boneIndex_)) return false;

    auto slots = root.value("slots", json::array());
    if (!slots.is_array()) {
      r.Warn("\"slots\" must be a list");
      return false;
    }
    for (auto& s : slots) {
      SlotData d;
      d.name = s.is_object() ? r.Str(s, "name") : "";
      if (d.name.empty() || out.slotIndex_.contains(d.name)) {
        r.Warn("every slot needs a unique name");
        return false;
      }
      std::string where = "slot \"" + d.name + "\"";
      // A slot without a "bone" looks up an empty name, which no bone can have, so it fails in the
      // same way as an unknown bone.
      d.bone = out.FindBoneIndex(r.Str(s, "bone"));
      if (d.bone < 0) {
        r.Warn(where, ": no bone \"", r.Str(s, "bone"), "\"");
        return false;
      }
      if (std::string a = r.Str(s, "attachment"); !a.empty()) d.attachment = out.InternName(a);
      d.color = r.Colour(s, "color", Color::White(), where);
      out.slotIndex_[d.name] = static_cast<int>(out.slots_.size());
      out.slots_.push_back(std::move(d));
    }

    std::string images = r.Str(root, "images");
    // Kept in the data because packs are read later and fall back to this prefix.
    out.images_ = images;
    auto skins = root.value("skins", json::object());
    auto anims = root.value("animations", json::object());
    if (!skins.is_object() || !anims.is_object()) {
      r.Warn("\"skins\" and \"animations\" must be objects keyed by name");
      return false;
    }
    // Needs the slots to be read already, since skins address them by name and unknown ones are
    // skipped.
    ReadSkins(skins, images, out.name_, out);

    auto intern = [&](const std::string& n) { return out.InternName(n); };
    for (auto& [animName, a] : anims.items()) {
      Animation anim;
      anim.name = animName;
      if (!a.is_object()) continue;
      if (auto it = a.find("bones"); it != a.end()) ReadBoneTimelines(r, *it, out, anim);
      if (auto it = a.find("slots"); it != a.end()) ReadSlotTimelines(r, *it, out, anim, intern);
      // An explicit duration may hold the last pose longer (or cut the tail short).
      anim.duration = std::max(0.0f, r.Num(a, "duration", anim.duration, "animation \"" + animName + "\""));
      // Reached even when the animation has no usable timelines, so its name can still be found;
      // its duration is then 0 unless the file gives one.
      out.animations_.emplace(animName, std::move(anim));
    }
  } catch (const json::exception& e) {
    r.Warn(e.what());
    return false;
  }
  return true;
}

// Used for the figure's own skins and for packs alike. The prefix and the name for warnings are
// parameters because a pack may have its own.
void SkeletonJson::ReadSkins(const json& skins, const std::string& images, const std::string& file, SkeletonData& out) {
  const Reader r{file};
  for (auto& [skinName, bySlot] : skins.items()) {
    // The skin is added before its body is checked, so an entry that is not an object still gives
    // a skin by that name, without attachments from here.
    Skin& skin = out.AddSkin(skinName);
    if (!bySlot.is_object()) continue;
    for (auto& [slotName, byName] : bySlot.items()) {
      int slot = out.FindSlotIndex(slotName);
      if (slot < 0 || !byName.is_object()) {
        r.Warn("skin \"", skinName, "\": no slot \"", slotName, "\"; skipped");
        continue;
      }
      for (auto& [attName, a] : byName.items()) {
        if (!a.is_object()) continue;
        std::string where = "skin \"" + skinName + "\", attachment \"" + attName + "\"";
        RegionAttachment& att = out.NewAttachment();
        att.name = attName;
        // Without a "sprite" key the attachment's name serves as the path: prefix "art/" and name
        // "hat" give "art/hat". An empty or non-string "sprite" gives an empty path, for which
        // RegionAttachment loads nothing.
        std::string sprite = a.contains("sprite") ? r.Str(a, "sprite") : attName;
        att.spritePath = sprite.empty() ? "" : images + sprite;
        att.x = r.Num(a, "x", 0, where);
        att.y = r.Num(a, "y", 0, where);
        att.rotation = r.Num(a, "rotation", 0, where);
        att.width = r.Num(a, "width", 0, where);
        att.height = r.Num(a, "height", 0, where);
        att.scaleX = r.Num(a, "scaleX", 1, where);
        att.scaleY = r.Num(a, "scaleY", 1, where);
        // Stores the address of an element in the data's deque, which stays put as further
        // attachments are appended.
        skin.SetAttachment(slot, out.InternName(attName), &att);
      }
    }
  }
}

// Merges one pack into data whose bones and slots are already read. False means the pack was
// refused or broke off; skins added before an exception remain.
bool SkeletonJson::ReadSkinPack(const json& root, const std::string& file, SkeletonData& out) {
  const Reader r{file};
  auto skins = root.is_object() ? root.find("skins") : root.end();
  if (!root.is_object() || skins == root.end() || !skins->is_object()) {
    r.Warn("a skin pack must be an object with \"skins\" keyed by name; skipped");
    return false;
  }
  try {
    // An "images" key in the pack replaces the skeleton's prefix, even when it is empty; only a
    // pack without the key inherits it.
    std::string images = root.contains("images") ? r.Str(root, "images") : out.images_;
    ReadSkins(*skins, images, file, out);
  } catch (const json::exception& e) {
    r.Warn(e.what());
    return false;
  }
  return true;
}

}  // namespace engine
