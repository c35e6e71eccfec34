#pragma once
#include "engine/core/Math.h"

namespace engine {

// The primary pointer (the mouse acts as the single touch). Positions are screen pixels with the
// origin at the bottom left. The loop feeds events; "Down" and "Up" hold for the frame they came in.
class Input {
 public:
  static Vec2 mousePosition() { return position_; }
  static bool GetMouseButtonDown(int button = 0) { return button == 0 && down_; }
  static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && up_; }

  // Fed by the loop or a test harness.
  static void Press(Vec2 screen);
  static void Move(Vec2 screen) { position_ = screen; }
  static void Release(Vec2 screen);
  // Clears the per-frame flags; a press and release in one frame still report both.
  static void EndFrame() { down_ = up_ = false; }
  static void Reset();

 private:
  static inline Vec2 position_{};
  static inline bool down_ = false, held_ = false, up_ = false;
};

}  // namespace engine
