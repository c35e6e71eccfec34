#pragma once
#include <string>

namespace engine {

// Named layers, numbered in the order they are first named. "Default" is 0 and "UI" is 5 as
// scene data of phone games usually assumes.
class Layers {
 public:
  static int NameToLayer(const std::string& name);  // registers new names
  static std::string LayerToName(int layer);
};

}  // namespace engine
