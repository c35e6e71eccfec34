#pragma once

namespace engine {

// The output size in pixels, set by the loop when the window or the off-screen target changes.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static void Set(int width, int height) { width_ = width; height_ = height; }
  static void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  static inline int width_ = 450, height_ = 800;
  static inline float dpi_ = 96;
};

}  // namespace engine
