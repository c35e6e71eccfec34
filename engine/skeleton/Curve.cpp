/*
 * Maps linear progress between two keys to eased progress. For a Bezier curve, Apply first
 * searches for the parameter s where x(s) equals t, then returns y(s).
 */
#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One coordinate of a cubic whose end points are fixed at 0 and 1.
float BezierAt(float p1, float p2, float s) {
  float u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

float BezierSlope(float p1, float p2, float s) {
  float u = 1 - s;
  return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

Curve Curve::Bezier(float x1, float y1, float x2, float y2) {
  Curve c;
  c.type_ = Type::Bezier;
  // Only x is clamped, to keep x(s) from running backwards; y may overshoot 0..1.
  c.x1_ = std::clamp(x1, 0.0f, 1.0f);
  c.y1_ = y1;
  c.x2_ = std::clamp(x2, 0.0f, 1.0f);
  c.y2_ = y2;
  return c;
}

float Curve::Apply(float t) const {
  switch (type_) {
    case Type::Linear:
      return t;
    case Type::Stepped:
      return t >= 1 ? 1 : 0;
    case Type::Bezier:
      break;
  }
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // x(s) is monotonic for x1, x2 in 0..1: Newton from a linear guess, bisection when it stalls.
  float s = t;
  for (int i = 0; i < 6; ++i) {
    float err = BezierAt(x1_, x2_, s) - t;
    if (std::fabs(err) < 1e-5f) return BezierAt(y1_, y2_, s);
    float slope = BezierSlope(x1_, x2_, s);
    // A nearly flat slope would throw the Newton step far off, so bisection takes over.
    if (std::fabs(slope) < 1e-4f) break;
    s = std::clamp(s - err / slope, 0.0f, 1.0f);
  }
  float lo = 0, hi = 1;
  s = t;
  for (int i = 0; i < 24; ++i) {
    float x = BezierAt(x1_, x2_, s);
    if (std::fabs(x - t) < 1e-5f) break;
    (x < t ? lo : hi) = s;
    s = (lo + hi) / 2;
  }
  return BezierAt(y1_, y2_, s);
}

}  // namespace engine
