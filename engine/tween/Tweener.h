#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Motion.h"

namespace engine {

class TweenManager;

// A slot index plus generation, so a handle to a finished tween never reaches a later one. Ids
// are unique across worlds, like object ids; the tweens themselves belong to one world.
struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const TweenId&) const = default;
};

enum class LoopType { Restart, Yoyo };

// One running tween or sequence: timing, ease, the typed setter and, for a sequence, the tweens
// it holds. Owned by the manager (top level) or by its sequence; everyone else holds a TweenId.
class Tweener {
 public:
  Tweener();
  ~Tweener();
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // A live tween by id, top level or held by a sequence; null once it is gone.
  static Tweener* Find(TweenId id);

  struct Item {
    double at = 0;
    std::unique_ptr<Tweener> tween;
  };

  TweenId id;
  TweenManager* manager = nullptr;  // set when added
  Tweener* parent = nullptr;        // the sequence that holds it, if any

  double duration = 0;  // one loop; for a sequence, the end of its last item
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  float amplitude = kDefaultAmplitude;
  bool realtime = false;
  bool relative = false;
  bool paused = false;
  MotionRole motion = MotionRole::Flow;  // read on the top-level tween

  bool hasTarget = false;
  ObjectId target;

  std::function<void(bool relative)> begin;  // takes the start values when the delay has passed
  std::function<void(float eased)> apply;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  bool isSequence = false;
  std::vector<Item> items;
  double joinAt = 0;  // where Join places the next item

  double elapsed = 0;  // since creation, delay included
  bool started = false;
  bool completed = false;
  bool removed = false;   // leaves the manager at the end of the step
  bool silenced = false;  // killed without completing: no callback of it may run
  int loopIndex = 0;

  // Delay plus every loop; negative when endless.
  double TotalDuration() const;
  bool TargetAlive() const;
  Tweener& Root();
  // Moves to `position` seconds since creation (delay included), applying the value and pushing
  // every tween that reaches its end (itself or held ones) onto `done`.
  void Goto(double position, std::vector<TweenId>& done);
  // Puts back the values from before the first loop (a started sequence: every item's start).
  void Rest();

 private:
  void ApplyLocal(double local, std::vector<TweenId>& done);
  void FinishLoop(int index, std::vector<TweenId>& done);
  void Rewind();
};

}  // namespace engine
