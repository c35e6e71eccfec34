/*
 * Cuts a textured quad down by texture range: AcrossIn and DownIn turn the range into parameters,
 * which a caller can hand to Part for the smaller quad.
 */
#include "engine/render/TexturedQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Solves from + p * (to - from) for p at both ends of the overlap, then sorts them, since a
// mirrored quad yields them reversed: from 1 to 0 within [0, 0.25] gives 1 and 0.75, returned as
// {0.75, 1}.
std::pair<float, float> Range(float from, float to, float lo, float hi) {
  // Avoids a division by zero: a constant coordinate matches everywhere or nowhere.
  if (from == to) return {0, from >= lo && from <= hi ? 1.0f : 0.0f};
  const float a = (std::max(std::min(from, to), lo) - from) / (to - from);
  const float b = (std::min(std::max(from, to), hi) - from) / (to - from);
  return {std::max(0.0f, std::min(a, b)), std::min(1.0f, std::max(a, b))};
}

float Triangle(Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2; }

}  // namespace

bool TexturedQuad::IsParallelogram() const {
  const Vec2 skew = corners[2] - corners[1] - (corners[3] - corners[0]);
  return std::fabs(skew.x) <= 0.01f && std::fabs(skew.y) <= 0.01f;
}

float TexturedQuad::Area() const {
  return Triangle(corners[0], corners[1], corners[2]) + Triangle(corners[0], corners[2], corners[3]);
}

std::pair<float, float> TexturedQuad::AcrossIn(float lo, float hi) const {
  return Range(uv.x, uv.x + uv.width, lo, hi);
}

std::pair<float, float> TexturedQuad::DownIn(float lo, float hi) const { return Range(uv.y, uv.y + uv.height, lo, hi); }

TexturedQuad TexturedQuad::Part(float s0, float s1, float t0, float t1) const {
  // Corner 2 is not read but rebuilt as origin + across + down, which holds only for a
  // parallelogram.
  const Vec2 origin = corners[0], across = corners[1] - corners[0], down = corners[3] - corners[0];
  auto at = [&](float s, float t) { return origin + across * s + down * t; };
  return {{at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)},
          {uv.x + uv.width * s0, uv.y + uv.height * t0, uv.width * (s1 - s0), uv.height * (t1 - t0)}};
}

}  // namespace engine
