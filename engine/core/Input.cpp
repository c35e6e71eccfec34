#include "engine/core/Input.h"

namespace engine {

void Input::Press(Vec2 screen) {
  position_ = screen;
  if (!held_) down_ = true;
  held_ = true;
}

void Input::Release(Vec2 screen) {
  position_ = screen;
  if (held_) up_ = true;
  held_ = false;
}

void Input::Reset() {
  position_ = {};
  down_ = held_ = up_ = false;
}

}  // namespace engine
