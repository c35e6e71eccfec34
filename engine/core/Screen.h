#pragma once
#include <functional>

namespace engine {

// The output size in pixels, set by the loop when the window or the off-screen target changes.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static void Set(int width, int height) {
    width_ = width;
    height_ = height;
  }
  static void SetDpi(float dpi) { dpi_ = dpi; }
  // Full screen on a desktop; the loop that has a window applies it (headless runs only keep it).
  static bool fullScreen() { return fullScreen_; }
  static void SetFullScreen(bool on) {
    fullScreen_ = on;
    if (onFullScreenChanged) onFullScreenChanged(on);
  }
  static inline std::function<void(bool)> onFullScreenChanged;

 private:
  static inline int width_ = 450, height_ = 800;
  static inline float dpi_ = 96;
  static inline bool fullScreen_ = false;
};

}  // namespace engine
