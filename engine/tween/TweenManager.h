#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"

namespace engine {

class World;

// Owns the top-level tweens and steps them in the world's tween phase. Kills are marks: a tween
// leaves at the end of the step, so setters and callbacks may kill tweens or destroy nodes while
// the list is walked. Completion callbacks are collected during the step and run after it.
class TweenManager {
 public:
  static TweenManager& Instance();

  // Takes a new tween; it starts moving in the next tween phase. Registers the step with the
  // current world on first use (and again for a later world).
  Tweener* Add(std::unique_ptr<Tweener> tween);
  // A tween found by id, alive or held by a sequence; null once it is gone.
  Tweener* Find(TweenId id) const;
  // For a sequence: hands over a top-level tween that has not started yet, or null.
  std::unique_ptr<Tweener> TakeForSequence(TweenId id);

  // One frame: game-time tweens by `delta`, real-time ones by `unscaledDelta`.
  void Step(double delta, double unscaledDelta);
  void StepWithTime();  // the same with the frame clock

  // Kills the top-level tween `t` belongs to; with `complete` it first jumps to its end and
  // runs the completions.
  void Kill(Tweener& t, bool complete);
  // Top-level tweens whose target is `target`. Returns how many were killed.
  int KillTarget(ObjectId target, bool complete);
  bool HasTweens(ObjectId target) const;
  // The target of `t` (or of the tween it joins) is gone: kill its group silently.
  void OnTargetGone(TweenId id);
  void Clear();
  size_t Count() const;
  // Lists `t` on its target's node, so the node's destruction kills it.
  void OnLinkTarget(Tweener& t) { Link(t); }

  // Slots for TweenId, used by Tweener itself.
  TweenId Register(Tweener* t);
  void Unregister(TweenId id);

 private:
  TweenManager();
  void EnsureStepping();
  void RunCompletions();
  void Compact();
  void Link(Tweener& t);

  struct Slot {
    Tweener* tween = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<std::unique_ptr<Tweener>> running_;
  std::vector<std::unique_ptr<Tweener>> added_;  // joins running_ at the next step
  std::vector<TweenId> done_;
  bool stepping_ = false;
  bool inCallbacks_ = false;
  World* world_ = nullptr;
  std::weak_ptr<int> worldToken_;  // expires with the world's copy of our step
};

}  // namespace engine
