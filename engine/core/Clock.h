#pragma once

namespace engine {

// One world's frame clock. Game time is scaled by the time scale; unscaled time is not.
class Clock {
 public:
  float deltaTime() const { return static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float timeScale() const { return static_cast<float>(scale_); }
  void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  long frameCount() const { return frames_; }
  // Longest step a frame may take in game time: a stall never jumps the game far ahead.
  static constexpr double kMaximumDelta = 0.1;

  // Called by the world once a frame, before anything else.
  void BeginFrame(double unscaledSeconds);

 private:
  double delta_ = 0, unscaledDelta_ = 0, scale_ = 1, time_ = 0, unscaledTime_ = 0;
  long frames_ = 0;
};

}  // namespace engine
