/*
 * Measures, copies and composites RGBA8 images held in memory. The scans and copies find pixels
 * through PixelAt or by stepping four bytes at a time, so they rely on pixels holding width *
 * height * 4 bytes. Float colours become bytes in ToByte, and Flatten and ToRgb share Over for
 * blending. The source image is left unchanged: results are returned as new values.
 */
#include "engine/render/ImageData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

bool ImageData::FullyOpaque() const {
  if (Empty()) return false;
  for (size_t i = 3; i < pixels.size(); i += 4)
    if (pixels[i] != 255) return false;
  return true;
}

Rect ImageData::ContentBounds() const {
  if (Empty()) return {};
  auto alpha = [this](int x, int y) { return PixelAt(x, y)[3]; };
  auto rowEmpty = [&](int y) {
    for (int x = 0; x < width; ++x)
      if (alpha(x, y)) return false;
    return true;
  };
  int top = 0, bottom = height;
  while (top < bottom && rowEmpty(top)) ++top;
  // An all-transparent image ends here. Past this point row top has content, so the next loop
  // stops by bottom = top + 1 without a bounds check.
  if (top == bottom) return {};
  while (rowEmpty(bottom - 1)) --bottom;
  int left = width, right = 0;
  for (int y = top; y < bottom; ++y) {
    // Only the columns outside what is known to hold content need looking at.
    for (int x = 0; x < left; ++x)
      if (alpha(x, y)) {
        left = x;
        break;
      }
    // right is exclusive: content in column 6 sets it to 7, and later rows look no further left
    // than column 7.
    for (int x = width - 1; x >= right; --x)
      if (alpha(x, y)) {
        right = x + 1;
        break;
      }
  }
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
          static_cast<float>(bottom - top)};
}

Rect ImageData::OpaqueBounds() const {
  if (Empty()) return {};
  constexpr int kCell = 8;
  const int cols = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
  // Opaque cells, then for each row the opaque cells stacked above each column (histograms); the
  // largest rectangle under each row's histogram is found with a stack.
  std::vector<uint8_t> opaque(static_cast<size_t>(cols) * rows, 1);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = PixelAt(0, y);
    uint8_t* cells = &opaque[static_cast<size_t>(y / kCell) * cols];
    // One pixel with alpha below 255 clears its cell, and &= keeps it cleared.
    for (int x = 0; x < width; ++x) cells[x / kCell] &= row[x * 4 + 3] == 255;
  }
  std::vector<int> heights(cols + 1, 0), stack;
  long best = 0;
  int bestX = 0, bestY = 0, bestW = 0, bestH = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) heights[c] = opaque[static_cast<size_t>(r) * cols + c] ? heights[c] + 1 : 0;
    stack.clear();
    for (int c = 0; c <= cols; ++c) {  // heights[cols] stays 0 and empties the stack
      // The stack holds columns of strictly rising height. A column is popped once column c is no
      // taller, so its rectangle spans from just after the new stack top to c - 1. Heights 2, 3, 1
      // at c = 2: column 1 gives 3 x 1, then column 0 gives 2 x 2, area 4, the best.
      while (!stack.empty() && heights[stack.back()] >= heights[c]) {
        const int h = heights[stack.back()];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        if (const long area = static_cast<long>(h) * (c - left); area > best) {
          best = area;
          // Row r is the bottom of the rectangle, so its top is h - 1 rows higher.
          bestX = left, bestY = r - h + 1, bestW = c - left, bestH = h;
        }
      }
      stack.push_back(c);
    }
  }
  if (best == 0) return {};
  const int x0 = bestX * kCell, y0 = bestY * kCell;
  // Edge cells can overhang the image: at width 20, three cells reach 24 and are cut back to 20.
  const int x1 = std::min(width, (bestX + bestW) * kCell), y1 = std::min(height, (bestY + bestH) * kCell);
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Straight-alpha "over" onto an opaque background, one channel.
uint8_t Over(uint8_t src, uint8_t alpha, uint8_t back) {
  // Adding 127 rounds to nearest: 201 at alpha 128 over 0 is 25728 / 255, giving 101 rather than
  // 100.
  return static_cast<uint8_t>((src * alpha + back * (255 - alpha) + 127) / 255);
}

}  // namespace

// Negative sizes become 0, which leaves pixels empty and Empty() true.
ImageData::ImageData(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  pixels.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) std::copy(rgba, rgba + 4, pixels.begin() + i);
}

Color ImageData::ColorAt(int x, int y) const {
  const uint8_t* p = PixelAt(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

ImageData Crop(const ImageData& image, Rect pixels) {
  const long x0 = std::clamp(std::lround(pixels.x), 0L, static_cast<long>(image.width));
  const long y0 = std::clamp(std::lround(pixels.y), 0L, static_cast<long>(image.height));
  // The far edge is rounded, not the width: x 2.4 with width 3.2 covers columns 2 to 5. The lower
  // bound x0 turns a negative width into an empty crop.
  const long x1 = std::clamp(std::lround(pixels.x + pixels.width), x0, static_cast<long>(image.width));
  const long y1 = std::clamp(std::lround(pixels.y + pixels.height), y0, static_cast<long>(image.height));
  ImageData out;
  if (image.Empty() || x1 == x0 || y1 == y0) return out;
  out.width = static_cast<int>(x1 - x0);
  out.height = static_cast<int>(y1 - y0);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
  const size_t rowBytes = static_cast<size_t>(out.width) * 4;
  for (int row = 0; row < out.height; ++row) {
    const uint8_t* src = image.PixelAt(static_cast<int>(x0), static_cast<int>(y0) + row);
    std::copy(src, src + rowBytes, out.pixels.begin() + row * rowBytes);
  }
  return out;
}

ImageData Flatten(const ImageData& image, Color background) {
  ImageData out = image;
  const uint8_t back[3] = {ToByte(background.r), ToByte(background.g), ToByte(background.b)};
  for (size_t i = 0; i < out.pixels.size(); i += 4) {
    uint8_t* p = &out.pixels[i];
    // Blending needs the original alpha, so p[3] is overwritten only afterwards.
    for (int c = 0; c < 3; ++c) p[c] = Over(p[c], p[3], back[c]);
    p[3] = 255;
  }
  return out;
}

std::vector<uint8_t> ToRgb(const ImageData& image, Color background) {
  const uint8_t back[3] = {ToByte(background.r), ToByte(background.g), ToByte(background.b)};
  std::vector<uint8_t> out;
  out.reserve(image.pixels.size() / 4 * 3);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    const uint8_t* p = &image.pixels[i];
    // Same colours as Flatten, without the intermediate RGBA copy; the background's own alpha is
    // ignored in both.
    for (int c = 0; c < 3; ++c) out.push_back(Over(p[c], p[3], back[c]));
  }
  return out;
}

}  // namespace engine
