#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The keys the widgets act on; everything else arrives as text.
enum class Key {
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Return,
  Escape,
  Tab,
  Space,
  A,
  C,
  V,
  X,
  D,
  M,
  Y,
  Z,
  F11
};

struct KeyPress {
  Key key;
  bool shift = false;
  bool ctrl = false;  // Ctrl, or Cmd on a Mac keyboard
};

// The primary pointer (the mouse acts as the single touch), the wheel and the keyboard. Positions
// are screen pixels with the origin at the bottom left. The loop feeds events; "Down", "Up", the
// wheel, key presses and typed text hold for the frame they came in.
class Input {
 public:
  static Vec2 mousePosition() { return position_; }
  static bool GetMouseButtonDown(int button = 0) { return button == 0 && down_; }
  static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && up_; }
  // Wheel steps this frame: y > 0 away from the user (scroll up).
  static Vec2 mouseScrollDelta() { return scroll_; }
  static const std::vector<KeyPress>& KeysPressed() { return keys_; }
  // UTF-8 text committed this frame, and the text an input method is composing (kept until the
  // method changes or commits it).
  static const std::string& InputString() { return text_; }
  static const std::string& CompositionString() { return composition_; }

  // Whether typed text is wanted (the loop starts the platform's text input, and with it the
  // input method, only then). `textInputRect` is where the editing happens, in screen pixels.
  static void SetTextInputActive(bool active, Rect textInputRect = {});
  static bool TextInputActive() { return textInputActive_; }
  static inline std::function<void(bool active, Rect rect)> onTextInputChanged;
  // The system clipboard when the loop provides one, else a clipboard of this process.
  static std::string ClipboardText();
  static void SetClipboardText(const std::string& utf8);
  static inline std::function<std::string()> getClipboard;
  static inline std::function<void(const std::string&)> setClipboard;

  // Fed by the loop or a test harness.
  static void Press(Vec2 screen);
  static void Move(Vec2 screen) { position_ = screen; }
  static void Release(Vec2 screen);
  static void Scroll(Vec2 steps) { scroll_ = scroll_ + steps; }
  static void PressKey(Key key, bool shift = false, bool ctrl = false) { keys_.push_back({key, shift, ctrl}); }
  static void Type(const std::string& utf8) { text_ += utf8; }
  static void Compose(const std::string& utf8) { composition_ = utf8; }
  // Clears the per-frame flags; a press and release in one frame still report both.
  static void EndFrame();
  static void Reset();

 private:
  static inline Vec2 position_{};
  static inline bool down_ = false, held_ = false, up_ = false;
  static inline Vec2 scroll_{};
  static inline std::vector<KeyPress> keys_;
  static inline std::string text_, composition_;
  static inline bool textInputActive_ = false;
  static inline std::string clipboard_;
};

}  // namespace engine
