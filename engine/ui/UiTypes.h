#pragma once
#include <string>

namespace engine {

// Where content sits inside a rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0, 0.5 or 1 along x (left to right) and y (bottom to top) for an anchor.
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1 - (static_cast<int>(a) / 3) * 0.5f; }
// "UpperLeft" ... "LowerRight"; anything else leaves `out` alone.
bool ParseTextAnchor(const std::string& name, TextAnchor& out);

// Inner margins of a layout, canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

}  // namespace engine
