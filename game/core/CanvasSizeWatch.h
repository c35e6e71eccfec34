#pragma once
#include "engine/core/Math.h"

// Tells a screen that lays itself out from the canvas size (an offset, a column count, a hidden
// place past the edge) when that size has changed since it last looked: a resized window, a
// phone's split screen. The screen then recomputes those values from the new size; nothing it
// added once is added again.
class CanvasSizeWatch {
 public:
  // True once per change; the first look only records the size.
  bool Changed(engine::Vec2 size) {
    const bool changed = seen_ && size != last_;
    last_ = size;
    seen_ = true;
    return changed;
  }

 private:
  engine::Vec2 last_{};
  bool seen_ = false;
};
