#include "engine/tween/Motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticState.h"

namespace engine {
namespace {
// A test harness starting afresh sees full motion again.
const bool kReset = (StaticState::OnReset([] { Motion::SetReduced(false); }), true);
}  // namespace

double Motion::Rate(MotionRole role, double length) {
  if (!reduced_ || role != MotionRole::Decorative || length < kLongTween) return 1;
  return kSpeedUp;
}

int Motion::Thinned(int count) {
  if (!reduced_ || count <= 0) return count;
  return std::max(1, static_cast<int>(std::lround(count * kParticleShare)));
}

}  // namespace engine
