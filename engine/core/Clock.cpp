/*
 * Advances scaled and unscaled time by one clamped step: a 0.5-second stall at scale 2 adds 0.1
 * unscaled and 0.2 scaled seconds.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double unscaledSeconds) {
  unscaledDelta_ = std::clamp(unscaledSeconds, 0.0, kMaximumDelta);
  delta_ = unscaledDelta_ * scale_;
  time_ += delta_;
  unscaledTime_ += unscaledDelta_;
  ++frames_;
}

}  // namespace engine
