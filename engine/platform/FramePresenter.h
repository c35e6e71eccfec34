#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class DrawList;
class Renderer;

// Draws a frame only when it differs from the one on screen. Building the draw list is a cheap
// walk; drawing it, presenting it and waiting for the device are not. The list of the frame on
// screen is kept (its textures with it) to compare the next one against.
class FramePresenter {
 public:
  FramePresenter();
  ~FramePresenter();

  // Builds the frame into a list with `build` and, unless it matches the frame on screen for
  // the same screen size, waits for the device, draws and presents it. True when it presented.
  bool Show(Renderer& renderer, Color clear, Vec2 screen, const std::function<void(DrawList&)>& build);
  // The next frame is drawn whatever it holds: the window was exposed, resized or drawn over.
  void ForceRedraw() { forced_ = true; }

  long Presented() const { return presented_; }
  long Skipped() const { return skipped_; }

 private:
  std::unique_ptr<DrawList> building_, shown_;
  Vec2 shownScreen_{};
  bool forced_ = true;  // nothing is on screen yet
  long presented_ = 0, skipped_ = 0;
};

}  // namespace engine
