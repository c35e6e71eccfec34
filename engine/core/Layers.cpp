/*
 * Hands out layer numbers as indices into a growing list of names.
 */
#include "engine/core/Layers.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names = {"Default", "TransparentFX", "Ignore Raycast", "Water", "Water2", "UI"};
  return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  // Numbers stay within 0 to 31. The first new name gets 6, after the six preset ones; once 32
  // exist, a new name gets -1.
  if (names.size() >= 32) return -1;
  names.push_back(name);
  return static_cast<int>(names.size()) - 1;
}

std::string Layers::LayerToName(int layer) {
  auto& names = Names();
  return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

}  // namespace engine
