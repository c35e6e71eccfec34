#pragma once
#include <utility>

#include "engine/core/Math.h"

namespace engine {

// A picture's quad as a map from its parameters (s across from corner 0 to 1, t down from corner
// 0 to 3, each 0..1) to screen pixels and texture coordinates. Parts of a parallelogram keep the
// map exactly: the texture maps affinely there, so each pixel samples the texel it did whole.
struct TexturedQuad {
  Vec2 corners[4];  // top-left, top-right, bottom-right, bottom-left
  Rect uv;          // 0..1 with y down; a negative width or height mirrors

  // Within a hundredth of a pixel, far below what a sample could show.
  bool IsParallelogram() const;
  // Screen pixels covered (as the two triangles 0-1-2 and 0-2-3).
  float Area() const;
  // The range of s (across) or t (down) whose texture coordinate lies in [lo, hi], clamped to
  // 0..1; empty (first >= second) when none does.
  std::pair<float, float> AcrossIn(float lo, float hi) const;
  std::pair<float, float> DownIn(float lo, float hi) const;
  // The part over [s0, s1] x [t0, t1]; a parallelogram's only.
  TexturedQuad Part(float s0, float s1, float t0, float t1) const;
};

}  // namespace engine
