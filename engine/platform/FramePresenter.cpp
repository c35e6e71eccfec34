#include "engine/platform/FramePresenter.h"

#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

FramePresenter::FramePresenter() : building_(std::make_unique<DrawList>()), shown_(std::make_unique<DrawList>()) {}

FramePresenter::~FramePresenter() = default;

bool FramePresenter::Show(Renderer& renderer, Color clear, Vec2 screen, const std::function<void(DrawList&)>& build) {
  building_->Clear();
  build(*building_);
  if (!forced_ && screen == shownScreen_ && SameDrawing(*building_, *shown_)) {
    ++skipped_;
    return false;
  }
  // The previous frame is done before this one is queued: at most two in flight.
  renderer.WaitForDevice();
  renderer.Begin(clear);
  renderer.Draw(*building_);
  renderer.Present();
  std::swap(building_, shown_);
  shownScreen_ = screen;
  forced_ = false;
  ++presented_;
  return true;
}

}  // namespace engine
