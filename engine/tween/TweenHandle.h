#pragma once
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Object;

// What game code holds of a tween: a weak id. Every call on a finished or killed tween does
// nothing, so a handle may be kept past its tween's end.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}

  TweenHandle& SetEase(Ease ease, float amplitude = kDefaultAmplitude);
  TweenHandle& SetDelay(float seconds);
  // loops -1: endless. A loop that takes no time ends the tween instead of spinning.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on unscaled time, so it keeps going while the time scale is 0.
  TweenHandle& SetRealtime(bool realtime = true);
  // The end value is taken as an offset from the value the tween starts from.
  TweenHandle& SetRelative(bool relative = true);
  // Binds the tween to an object: it dies with it and Tween::Kill(object) finds it.
  TweenHandle& SetTarget(Object* target);
  // What the tween is for, set on the top-level tween or sequence; see Motion.
  TweenHandle& SetMotion(MotionRole role);
  TweenHandle& SetDecorative() { return SetMotion(MotionRole::Decorative); }
  TweenHandle& SetAmbient() { return SetMotion(MotionRole::Ambient); }
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);

  // Without `complete` the tween stops where it is and its completion never runs.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;
  float Elapsed() const;   // seconds since creation, delay included
  float Duration() const;  // one loop
  TweenId Id() const { return id_; }
  explicit operator bool() const { return IsActive(); }

 protected:
  Tweener* Get() const;
  TweenId id_{0, 0};
};

}  // namespace engine
