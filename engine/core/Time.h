#pragma once
#include "engine/core/Clock.h"

namespace engine {

// The current world's clock, for code that has no world at hand. With no world every value is
// zero and the time scale cannot be set.
class Time {
 public:
  static float deltaTime() { return Now().deltaTime(); }
  static float unscaledDeltaTime() { return Now().unscaledDeltaTime(); }
  static float timeScale() { return Now().timeScale(); }
  static void setTimeScale(float scale);
  static double time() { return Now().time(); }
  static double unscaledTime() { return Now().unscaledTime(); }
  static double realtimeSinceStartup() { return Now().unscaledTime(); }
  static long frameCount() { return Now().frameCount(); }

 private:
  static const Clock& Now();
};

}  // namespace engine
