#pragma once
#include <nlohmann/json_fwd.hpp>

namespace engine {

class SkeletonData;

// Reads the skeleton JSON format (this module's README) into a SkeletonData. Malformed structure
// (bones, slots) fails the load; a bad skin entry or timeline is skipped with a warning, so one
// typo in a catalogue item does not take the whole figure down. Never throws.
class SkeletonJson {
 public:
  static bool Read(const nlohmann::json& json, SkeletonData& out);
};

}  // namespace engine
