/*
 * Maps an anchor's name to its enum value by exact, case-sensitive match; kNames must keep the
 * enum's order, because the index is cast.
 */
#include "engine/ui/UiTypes.h"

namespace engine {

bool ParseTextAnchor(const std::string& name, TextAnchor& out) {
  static const char* const kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                       "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i) {
    if (name == kNames[i]) {
      out = static_cast<TextAnchor>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
