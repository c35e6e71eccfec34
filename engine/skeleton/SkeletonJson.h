#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class SkeletonData;

// Reads the skeleton JSON format (this module's README) into a SkeletonData. Malformed structure
// (bones, slots) fails the load; a bad skin entry or timeline is skipped with a warning, so one
// typo in a catalogue item does not take the whole figure down. Never throws.
class SkeletonJson {
 public:
  static bool Read(const nlohmann::json& json, SkeletonData& out);
  // Merges a skin pack ({"skins": {...}}, optional "images" prefix, else the skeleton's) into
  // loaded data; `file` names the pack in warnings. False (nothing merged) for a malformed pack.
  static bool ReadSkinPack(const nlohmann::json& json, const std::string& file, SkeletonData& out);

 private:
  static void ReadSkins(const nlohmann::json& skins, const std::string& images, const std::string& file,
                        SkeletonData& out);
};

}  // namespace engine
