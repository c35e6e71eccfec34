#pragma once

namespace engine {

// The frame clock. Game time is scaled by timeScale; unscaled and real time are not.
class Time {
 public:
  static float deltaTime() { return static_cast<float>(delta_); }
  static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
  static float timeScale() { return static_cast<float>(scale_); }
  static void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static double realtimeSinceStartup() { return unscaledTime_; }
  static long frameCount() { return frames_; }
  // Longest step a frame may take in game time: a stall never jumps the game far ahead.
  static constexpr double kMaximumDelta = 0.1;

  // Called by the loop once a frame, before anything else.
  static void BeginFrame(double unscaledSeconds);
  static void Reset();

 private:
  static inline double delta_ = 0, unscaledDelta_ = 0, scale_ = 1, time_ = 0, unscaledTime_ = 0;
  static inline long frames_ = 0;
};

}  // namespace engine
