/*
 * Turns a position in seconds into a loop number, a local time and finally an eased value for the
 * setter. Goto handles delay, start and loops, then ApplyLocal either calls the setter or, for a
 * sequence, calls Goto on the held tweens with their own offsets. Finished ids go into the
 * caller's list instead of running callbacks here. A slot table shared by all worlds maps ids to
 * live tweeners, which enter it on construction and leave it on destruction.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// More wrapped loops than this in one step only apply the last; nothing plays them visibly.
constexpr int kMaxLoopsPerStep = 64;

struct Slot {
  Tweener* tween = nullptr;
  // Starting at 1 keeps a default TweenId, whose generation is 0, from ever matching a fresh slot.
  uint32_t generation = 1;
};

// Only the live tweens' slots: nothing here outlives a world's tweens.
struct Slots {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
};

Slots& TweenSlots() {
  static Slots slots;
  return slots;
}

TweenId Register(Tweener* t) {
  auto& s = TweenSlots();
  uint32_t index;
  if (!s.free.empty()) {
    index = s.free.back();
    s.free.pop_back();
  } else {
    index = static_cast<uint32_t>(s.slots.size());
    s.slots.push_back({});
  }
  s.slots[index].tween = t;
  return {index, s.slots[index].generation};
}

}  // namespace

Tweener::Tweener() : id(Register(this)) {}

Tweener::~Tweener() {
  auto& s = TweenSlots();
  s.slots[id.index].tween = nullptr;
  // The generation moves on before the slot is offered again, so ids of the dead tween no longer
  // match when a new one takes its place.
  ++s.slots[id.index].generation;
  s.free.push_back(id.index);
}

Tweener* Tweener::Find(TweenId id) {
  auto& s = TweenSlots();
  if (id.index >= s.slots.size() || s.slots[id.index].generation != id.generation) return nullptr;
  return s.slots[id.index].tween;
}

double Tweener::TotalDuration() const {
  if (loops < 0) return -1;
  return delay + duration * loops;
}

bool Tweener::TargetAlive() const { return !hasTarget || ObjectRegistry::Alive(target); }

Tweener& Tweener::Root() {
  Tweener* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

// With delay 1, duration 2 and 3 yoyo loops, position 4.5 gives t 3.5, index 1 and local 1.5. Loop
// 1 runs backward, so 0.5 is applied.
void Tweener::Goto(double position, std::vector<TweenId>& done) {
  elapsed = position;
  if (position < delay) {
    if (started) ApplyLocal(0, done);  // a sequence playing backwards rewinds it
    return;
  }
  if (!started) {
    started = true;
    if (begin) begin(relative);
  }
  double t = position - delay;
  bool finished = false;
  int index;
  double local;
  // A loop that takes no time ends at once, endless or not.
  if (duration <= 0 || (loops >= 0 && t >= duration * loops)) {
    index = duration <= 0 ? 0 : std::max(0, loops - 1);
    local = duration;
    finished = true;
  } else {
    index = static_cast<int>(std::floor(t / duration));
    local = t - index * duration;
  }
  if (index > loopIndex) {
    // Only sequences play out the loops they skipped, so that held tweens reach their ends. A jump
    // from loop 0 to 100 starts at 36 and finishes loops 36 to 99.
    int from = std::max(loopIndex, index - kMaxLoopsPerStep);
    if (isSequence) {
      for (int k = from; k < index; ++k) FinishLoop(k, done);
    }
    loopIndex = index;
  }
  bool backward = loopType == LoopType::Yoyo && (index % 2) == 1;
  ApplyLocal(backward ? duration - local : local, done);
  // The flag puts the id on the list once, however often Goto is called past the end; Rewind
  // clears it for held tweens.
  if (finished && !completed) {
    completed = true;
    done.push_back(id);
  }
}

void Tweener::Rest() {
  if (!started) return;
  if (isSequence) {
    Rewind();
  } else if (apply && TargetAlive()) {
    apply(EaseValue(ease, 0, amplitude));
  }
}

void Tweener::FinishLoop(int index, std::vector<TweenId>& done) {
  bool backward = loopType == LoopType::Yoyo && (index % 2) == 1;
  ApplyLocal(backward ? 0 : duration, done);
  // A restarted loop, or a yoyo turning forward again, replays its callbacks.
  if (loopType == LoopType::Restart || backward) Rewind();
}

void Tweener::Rewind() {
  // Going backwards lets the earliest item write last, so its start value wins where several items
  // drive the same property. `started` stays set, so begin does not take new start values.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Tweener& child = *it->tween;
    child.Rewind();
    if (child.started && !child.isSequence && child.apply && child.TargetAlive()) {
      child.apply(EaseValue(child.ease, 0, child.amplitude));
    }
    child.completed = false;
    child.elapsed = 0;
    child.loopIndex = 0;
  }
}

void Tweener::ApplyLocal(double local, std::vector<TweenId>& done) {
  if (!isSequence) {
    if (!apply || !TargetAlive()) return;
    float progress = duration > 0 ? static_cast<float>(local / duration) : 1.0f;
    apply(EaseValue(ease, progress, amplitude));
    return;
  }
  // A sequence's ease bends the time its items see: if local time eases to 1.5, an item placed at
  // 1 is sent to 0.5.
  double eased = duration > 0 ? EaseValue(ease, static_cast<float>(local / duration), amplitude) * duration : 0;
  Tweener& root = Root();
  for (auto& item : items) {
    if (root.silenced) return;  // a setter destroyed one of the group's targets
    item.tween->Goto(eased - item.at, done);
  }
}

}  // namespace engine
