/*
 * Supplies the value types that positions, colours and node transforms are computed with. Vector
 * and colour operators work component by component, and the Lerp functions do not clamp their
 * factor. Transforms compose right to left: in `parent * local` the local matrix acts on the point
 * first. Angles are passed in degrees and converted to radians inside.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Straight (not premultiplied) RGBA, 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  // Transparent white rather than black, so a Lerp from here to White changes alpha alone.
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
  // "#rrggbb" or "#rrggbbaa"; anything else reads as opaque white and returns false.
  static bool Parse(const char* text, Color& out);
  uint32_t ToRGBA8() const;
};

// 2D affine transform: [a c tx; b d ty; 0 0 1], applied to column vectors.
struct Mat3 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Mat3 Identity() { return {}; }
  static Mat3 Translate(Vec2 t) {
    Mat3 m;
    m.tx = t.x;
    m.ty = t.y;
    return m;
  }
  static Mat3 Scale(Vec2 s) {
    Mat3 m;
    m.a = s.x;
    m.d = s.y;
    return m;
  }
  // Positive angles turn counter-clockwise with y up: 90 degrees takes (1, 0) to (0, 1), up to
  // rounding.
  static Mat3 Rotate(float degrees) {
    float r = degrees * 3.14159265358979f / 180.0f, cs = std::cos(r), sn = std::sin(r);
    Mat3 m;
    m.a = cs;
    m.b = sn;
    m.c = -sn;
    m.d = cs;
    return m;
  }
  // translate * rotate * scale, the order of a node's local transform.
  static Mat3 TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * 3.14159265358979f / 180.0f, cs = std::cos(r), sn = std::sin(r);
    Mat3 m;
    // The product written out, with the scale acting before the rotation. For t (10, 0), 90
    // degrees and s (2, 1), the point (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to
    // (10, 2).
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    return m;
  }
  Mat3 operator*(const Mat3& o) const {
    Mat3 m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    // The translation of `o` passes through this matrix's rotation and scale before this one's own
    // is added.
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // For directions and extents: the translation is left out.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  Mat3 Inverse() const {
    float det = Determinant();
    // A matrix that flattens the plane, such as one with a zero scale, has no inverse. The
    // identity comes back instead, which keeps the results finite; callers get no other sign of
    // it.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Mat3 m;
    m.a = d * id;
    m.b = -b * id;
    m.c = -c * id;
    m.d = a * id;
    // Uses the inverted a to d, so they must be set first. Scale 2 with translation (10, 0)
    // inverts to scale 0.5 with translation (-5, 0).
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
  }
  // Rotation in degrees and scale, assuming no shear.
  float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
  Vec2 LossyScale() const {
    float sx = std::sqrt(a * a + b * b);
    // Taking y from the determinant keeps the sign of a mirroring, and puts it on y: a scale of
    // (-1, 1) reads back as (1, -1) with half a turn of rotation. If the x axis has no length the
    // determinant is 0 too, so y reads 0.
    float sy = Determinant() / (sx == 0 ? 1 : sx);
    return {sx, sy};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
  // All four edges count as inside, so a point on the border between two touching rects is in
  // both.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
