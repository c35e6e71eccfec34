/*
 * Turns a tween's linear progress into eased progress, and converts between curves and their
 * names. The curves are pure functions of their arguments, while both name lookups share one table
 * indexed by the enum's value.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Entry i must name the Ease whose value is i, so a new curve goes at the same place in both
// lists.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",   "InQuad",     "OutQuad", "InOutQuad", "InCubic",   "OutCubic", "InOutCubic", "InQuint",
    "OutQuint", "InOutQuint", "InSine",  "OutSine",   "InOutSine", "InBack",   "OutBack",    "Flash"};

float Flash(float t, float amplitude) {
  int passes = std::max(1, static_cast<int>(std::ceil(amplitude)));
  if (t >= 1) return passes % 2 ? 1.0f : 0.0f;
  float x = t * passes;
  int pass = static_cast<int>(x);
  float f = x - pass;
  return pass % 2 ? 1 - f : f;  // even passes travel out, odd ones come back
}

}  // namespace

float EaseValue(Ease ease, float t, float s) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = 1 - t;
      return 1 - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 1 - t;
      return 1 - 16 * u * u * u * u * u;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return 0.5f * (1 - std::cos(t * kPi));
    case Ease::InBack:
      // Negative while t is below s / (s + 1), about 0.63 for s = 1.70158: t = 0.5 gives about
      // -0.088.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      // Here u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088.
      float u = t - 1;
      return 1 + u * u * ((s + 1) * u + s);
    }
    case Ease::Flash:
      return Flash(t, s);
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  std::string key;
  for (char c : name) {
    // The cast matters because tolower is undefined for negative char values.
    if (c != '-' && c != '_' && c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (int i = 0; i < kEaseCount; ++i) {
    std::string candidate;
    for (char c : kNames[i]) candidate += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (candidate == key) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

}  // namespace engine
