#pragma once
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

// A timeline of tweens, intervals and callbacks, played as one tween (delay, loops, ease and
// completion apply to the whole). A tween added to a sequence must not have started; it then
// belongs to the sequence and dies with it. If any target of the group is destroyed, the whole
// group stops without running its callbacks.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenHandle(id) {}

  Sequence& Append(TweenHandle tween);            // after everything so far
  Sequence& Join(TweenHandle tween);              // with the last appended or joined item
  Sequence& Insert(float at, TweenHandle tween);  // at a time from the start
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  Sequence& Place(double at, TweenHandle tween, bool joinable = true);
};

}  // namespace engine
