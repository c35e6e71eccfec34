#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double unscaledSeconds) {
  unscaledDelta_ = std::clamp(unscaledSeconds, 0.0, kMaximumDelta);
  delta_ = unscaledDelta_ * scale_;
  time_ += delta_;
  unscaledTime_ += unscaledDelta_;
  ++frames_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0;
  scale_ = 1;
  time_ = unscaledTime_ = 0;
  frames_ = 0;
}

}  // namespace engine
