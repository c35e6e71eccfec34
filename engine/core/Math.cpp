/*
 * Turns hex text into a float colour, and a float colour into one packed integer.
 */
#include "engine/core/Math.h"

#include <cstdio>
#include <cstring>

namespace engine {

bool Color::Parse(const char* text, Color& out) {
  out = White();
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha keeps 255 when only six digits are given: "#ff8000" becomes about (1, 0.502, 0, 1).
  unsigned v[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    if (std::sscanf(text + 1 + i * 2, "%2x", &v[i]) != 1) return false;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

uint32_t Color::ToRGBA8() const {
  auto c = [](float f) { return static_cast<uint32_t>(std::lround(Clamp01(f) * 255.0f)); };
  // Red takes the top byte: opaque red packs to 0xff0000ff.
  return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace engine
