/*
 * Updates the shared input state: events set flags and buffers, and EndFrame drops the per-frame
 * ones while position, held button and composition carry over.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::Press(Vec2 screen) {
  position_ = screen;
  // A second press without a release between them does not report Down again.
  if (!held_) down_ = true;
  held_ = true;
}

void Input::Release(Vec2 screen) {
  position_ = screen;
  if (held_) up_ = true;
  held_ = false;
}

void Input::SetTextInputActive(bool active, Rect rect) {
  // Repeated activation passes, so the callback can receive a new rect; only repeated deactivation
  // is dropped.
  if (active == textInputActive_ && !active) return;
  textInputActive_ = active;
  if (!active) composition_.clear();
  if (onTextInputChanged) onTextInputChanged(active, rect);
}

std::string Input::ClipboardText() { return getClipboard ? getClipboard() : clipboard_; }

void Input::SetClipboardText(const std::string& utf8) {
  if (setClipboard)
    setClipboard(utf8);
  else
    clipboard_ = utf8;
}

void Input::EndFrame() {
  down_ = up_ = false;
  scroll_ = {};
  keys_.clear();
  text_.clear();
}

void Input::Reset() {
  position_ = {};
  down_ = held_ = up_ = false;
  scroll_ = {};
  keys_.clear();
  text_.clear();
  composition_.clear();
  textInputActive_ = false;
}

}  // namespace engine
