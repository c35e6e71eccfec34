#pragma once

namespace engine {

// What a tween is for, so the player's reduce-motion setting knows what it may change.
enum class MotionRole {
  Flow,        // timing the game relies on: never changed
  Decorative,  // a flourish: a long one runs faster when motion is reduced
  Ambient,     // a shake, pulse or sway: stopped at its start when motion is reduced, without
               // its completion, so nothing the flow needs may wait on one
};

// The reduce-motion switch. The game sets it from the player's preference; tweens and particle
// emitters read it on every step, so a change applies to what is already running.
class Motion {
 public:
  static void SetReduced(bool reduced) { reduced_ = reduced; }
  static bool Reduced() { return reduced_; }

  // Decorative tweens at least this long (one loop, delay included) speed up by kSpeedUp.
  static constexpr double kLongTween = 0.3;
  static constexpr double kSpeedUp = 10;
  // The share of particles an emitter still makes.
  static constexpr float kParticleShare = 0.25f;

  // How fast a tween's clock runs under the current setting.
  static double Rate(MotionRole role, double length);
  // A burst of `count` thinned; a burst never thins to nothing.
  static int Thinned(int count);
  static float ThinnedRate(float perSecond) { return reduced_ ? perSecond * kParticleShare : perSecond; }

 private:
  static inline bool reduced_ = false;
};

}  // namespace engine
