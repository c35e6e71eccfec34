#include "engine/tween/Motion.h"

#include <algorithm>
#include <cmath>

namespace engine {

double Motion::Rate(MotionRole role, double length) {
  if (!reduced_ || role != MotionRole::Decorative || length < kLongTween) return 1;
  return kSpeedUp;
}

int Motion::Thinned(int count) {
  if (!reduced_ || count <= 0) return count;
  return std::max(1, static_cast<int>(std::lround(count * kParticleShare)));
}

}  // namespace engine
