#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Singleton.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class Utils : public Singleton<Utils> {
 public:
  // Fits the image's picture into a size x size box, keeping its aspect ratio; pictures that fit
  // already are left alone.
  static void SetScaleImg(engine::Image* img, int size);
  // A player text from a template with its "{n}" (the first one) standing for `n`.
  static std::string WithNumber(std::string text, int n);
  // Destroys every child at once, last to first.
  static void ClearItems(engine::Node* obj);
  template <typename T>
  static std::vector<T>& ShuffleList(std::vector<T>& list) {
    int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      int r = engine::Random::Range(i, count);
      std::swap(list[i], list[r]);
    }
    return list;
  }
};
