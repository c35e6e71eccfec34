#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Clock;

// One world's tweens, stepped in its tween phase. Kills are marks: a tween leaves at the end of
// the step, so setters and callbacks may kill tweens or destroy nodes while the list is walked.
// Completion callbacks are collected during the step and run after it.
class TweenManager : public WorldModule {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;

  // The manager of the world `target` lives in, else of the current world; null with no world.
  static TweenManager* For(const Object* target);
  // The same, but null where that world has made no tweens yet.
  static TweenManager* Existing(const Object* target);

  // Takes a new tween; it starts moving in the next tween phase.
  Tweener* Add(std::unique_ptr<Tweener> tween);
  // For a sequence: hands over a top-level tween that has not started yet, or null.
  std::unique_ptr<Tweener> TakeForSequence(TweenId id);

  // One frame: game-time tweens by `delta`, real-time ones by `unscaledDelta`.
  void Step(double delta, double unscaledDelta);
  void StepWithTime();  // the same with the world's clock

  // Kills the top-level tween `t` belongs to; with `complete` it first jumps to its end and
  // runs the completions.
  void Kill(Tweener& t, bool complete);
  // Top-level tweens whose target is `target`. Returns how many were killed.
  int KillTarget(ObjectId target, bool complete);
  bool HasTweens(ObjectId target) const;
  // Lists `t` under its target, so the target's destruction kills it.
  void ListUnderTarget(Tweener& t);
  void Clear();
  size_t Count() const;

  // A node or component is going: every tween listed under it stops, with its whole group.
  void OnDestroyed(const Object& object) override;

 private:
  // Reduced motion: an ambient tween goes back to its start and ends.
  void Hold(Tweener& t);
  void RunCompletions();
  void Compact();
  const std::vector<TweenId>* ListOf(ObjectId target) const;

  const Clock& clock_;
  // Tweens by the objects they are bound to; a list only grows with finished ids until it is pruned.
  std::unordered_map<uint64_t, std::vector<TweenId>> byTarget_;
  std::vector<std::unique_ptr<Tweener>> running_;
  std::vector<std::unique_ptr<Tweener>> added_;  // joins running_ at the next step
  std::vector<TweenId> done_;
  bool stepping_ = false;
  bool inCallbacks_ = false;
};

}  // namespace engine
