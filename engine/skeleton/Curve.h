#pragma once
#include <cstdint>

namespace engine {

// How a key eases towards the next one. Bezier control points are normalised like CSS's
// cubic-bezier: x is the fraction of the time between the keys, y the fraction of the value.
class Curve {
 public:
  enum class Type : uint8_t { Linear, Stepped, Bezier };

  static Curve Linear() { return {}; }
  static Curve Stepped() {
    Curve c;
    c.type_ = Type::Stepped;
    return c;
  }
  // x1 and x2 are clamped to 0..1 so the curve stays a function of time.
  static Curve Bezier(float x1, float y1, float x2, float y2);

  Type type() const { return type_; }
  // Value fraction at time fraction t (0..1).
  float Apply(float t) const;

 private:
  Type type_ = Type::Linear;
  float x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
};

}  // namespace engine
