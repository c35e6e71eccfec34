/*
 * Owns one world's top-level tweens and moves them once per step. New tweens wait in added_, join
 * running_ when a step begins, and are advanced by Goto, which collects finished ids in done_.
 * Completions run only after the walk, and tweens marked removed are freed last, so references
 * held by the walk or by a callback stay valid meanwhile. The removed mark alone still lets
 * completions run; adding silenced suppresses them. byTarget_ holds ids rather than pointers, so
 * stale entries simply fail their lookup.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Motion.h"

namespace engine {
namespace {

// The generation fills the high 32 bits and the index the low ones: generation 2, index 5 gives
// 0x200000005. An object that reuses an index therefore gets a list of its own.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

// Past this many ids a target's list drops the finished ones before it grows.
constexpr size_t kPruneAt = 16;

}  // namespace

TweenManager::TweenManager(World& world) : clock_(world.clock()) {
  world.AddSystem(FramePhase::Tweens, [this] { StepWithTime(); });
}

TweenManager::~TweenManager() {
  // The tweens go before the lists their ids are in.
  running_.clear();
  added_.clear();
}

namespace {
// A null target, or one that is in no world, falls back to the current world, so the result can
// still be null.
World* WorldFor(const Object* target) {
  World* world = nullptr;
  if (auto* n = dynamic_cast<const Node*>(target)) world = n->GetWorld();
  if (auto* c = dynamic_cast<const Component*>(target)) world = c->GetWorld();
  return world ? world : World::Current();
}
}  // namespace

TweenManager* TweenManager::For(const Object* target) {
  World* world = WorldFor(target);
  return world ? &world->Module<TweenManager>() : nullptr;
}

TweenManager* TweenManager::Existing(const Object* target) {
  World* world = WorldFor(target);
  return world ? world->FindModule<TweenManager>() : nullptr;
}

// Rebinding adds an entry without removing the old one, so one tween may be listed under several
// objects. Code that wants only the current binding must compare t->target.
void TweenManager::ListUnderTarget(Tweener& t) {
  if (!t.hasTarget) return;
  auto& ids = byTarget_[Key(t.target)];
  if (ids.size() >= kPruneAt) std::erase_if(ids, [](TweenId i) { return Tweener::Find(i) == nullptr; });
  ids.push_back(t.id);
}

const std::vector<TweenId>* TweenManager::ListOf(ObjectId target) const {
  auto it = byTarget_.find(Key(target));
  return it == byTarget_.end() ? nullptr : &it->second;
}

void TweenManager::OnDestroyed(const Object& object) {
  if (byTarget_.empty()) return;
  auto it = byTarget_.find(Key(object.Id()));
  if (it == byTarget_.end()) return;
  // The list is taken out of the map before the walk. Tweens are only marked, because a setter or
  // callback may have destroyed the object in the middle of a step.
  auto ids = std::move(it->second);
  byTarget_.erase(it);
  for (TweenId id : ids) {
    if (Tweener* t = Tweener::Find(id)) {
      Tweener& root = t->Root();
      root.removed = root.silenced = true;
    }
  }
}

Tweener* TweenManager::Add(std::unique_ptr<Tweener> tween) {
  Tweener* raw = tween.get();
  raw->manager = this;
  ListUnderTarget(*raw);
  added_.push_back(std::move(tween));
  return raw;
}

std::unique_ptr<Tweener> TweenManager::TakeForSequence(TweenId id) {
  // Searching from the back finds a recently added tween first. One that has started or been
  // removed is refused, since its sequence could no longer place it from the beginning.
  for (auto* list : {&added_, &running_}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if ((*it)->id != id) continue;
      if ((*it)->started || (*it)->removed) return nullptr;
      auto owned = std::move(*it);
      // A reverse iterator's base() points one past its element, so the step forward makes it name
      // the same element. Only the emptied slot is erased; the tween already belongs to `owned`.
      list->erase(std::next(it).base());
      return owned;
    }
  }
  return nullptr;
}

void TweenManager::StepWithTime() { Step(clock_.deltaTime(), clock_.unscaledDeltaTime()); }

void TweenManager::Step(double delta, double unscaledDelta) {
  stepping_ = true;
  for (auto& t : added_) running_.push_back(std::move(t));
  added_.clear();
  // Tweens that a setter creates go to added_, so adding them does not reallocate running_ during
  // this walk.
  for (size_t i = 0; i < running_.size(); ++i) {
    Tweener& t = *running_[i];
    if (t.removed || t.paused) continue;
    if (!t.TargetAlive()) {
      t.removed = t.silenced = true;
      continue;
    }
    if (t.motion == MotionRole::Ambient && Motion::Reduced()) {
      Hold(t);
      continue;
    }
    // The rate scales the time step, not the duration: a rate of 2 turns a 0.016 s frame into
    // 0.032 s of tween time, which also shortens the delay.
    double rate = Motion::Rate(t.motion, t.delay + t.duration);
    t.Goto(t.elapsed + (t.realtime ? unscaledDelta : delta) * rate, done_);
    // Goto may have run a setter that killed this tween, hence the second look at silenced. Until
    // the delay has passed, started is false and no update is reported.
    if (t.onUpdate && !t.silenced && t.started) t.onUpdate();
    if (t.completed) t.removed = true;
  }
  stepping_ = false;
  // Completions must come before the sweep: a finished tween is already marked removed, and its
  // callback is looked up through its id, which dies with the tween.
  RunCompletions();
  Compact();
}

void TweenManager::Hold(Tweener& t) {
  t.Rest();
  // Stopped, not finished: a pulse that restarts itself from its completion must not spin.
  t.removed = t.silenced = true;
}

void TweenManager::RunCompletions() {
  if (inCallbacks_) return;  // the outer loop picks up what a callback adds
  inCallbacks_ = true;
  while (!done_.empty()) {
    // The batch is moved out because a callback may complete other tweens and push onto done_. The
    // while loop then runs those as a further batch.
    auto batch = std::move(done_);
    done_.clear();
    for (TweenId id : batch) {
      Tweener* t = Tweener::Find(id);
      // An earlier callback may have destroyed this one's target.
      if (!t || !t->onComplete || t->Root().silenced || !t->TargetAlive() || !t->Root().TargetAlive()) continue;
      auto callback = t->onComplete;  // the callback may end the tween that holds it
      try {
        callback();
      } catch (const std::exception& e) {
        Log::Error("tween completion threw: ", e.what());
      } catch (...) {
        Log::Error("tween completion threw a non-standard exception");
      }
    }
  }
  inCallbacks_ = false;
}

void TweenManager::Compact() {
  if (stepping_ || inCallbacks_) return;
  std::erase_if(running_, [](auto& t) { return t->removed; });
  std::erase_if(added_, [](auto& t) { return t->removed; });
}

void TweenManager::Kill(Tweener& t, bool complete) {
  Tweener& root = t.Root();
  if (root.removed) return;
  if (complete && root.TargetAlive()) {
    // Endless tweens complete at the end of one forward loop.
    double end = root.loops < 0 ? root.delay + root.duration : root.TotalDuration();
    root.Goto(end, done_);
    // Left unsilenced so that its completions still run: at once here, or after the walk when a
    // step is under way.
    root.removed = true;
    if (!stepping_) RunCompletions();
  } else {
    root.removed = root.silenced = true;
  }
  // Killed tweens are swept at the end of the next step: sweeping here made killing n tweens cost n².
}

int TweenManager::KillTarget(ObjectId target, bool complete) {
  const std::vector<TweenId>* list = ObjectRegistry::Alive(target) ? ListOf(target) : nullptr;
  if (!list) return 0;
  // The ids are copied first, since completing a tween runs callbacks that may grow or erase the
  // list. Held tweens and those since bound to another object are left out.
  std::vector<TweenId> ids;
  for (TweenId id : *list) {
    Tweener* t = Tweener::Find(id);
    if (t && !t->parent && t->target == target && !t->removed) ids.push_back(id);
  }
  for (TweenId id : ids) {
    if (Tweener* t = Tweener::Find(id)) Kill(*t, complete);
  }
  return static_cast<int>(ids.size());
}

bool TweenManager::HasTweens(ObjectId target) const {
  const std::vector<TweenId>* list = ObjectRegistry::Alive(target) ? ListOf(target) : nullptr;
  if (!list) return false;
  for (TweenId id : *list) {
    Tweener* t = Tweener::Find(id);
    if (t && !t->parent && t->target == target && !t->removed) return true;
  }
  return false;
}

void TweenManager::Clear() {
  if (stepping_ || inCallbacks_) {
    for (auto* list : {&running_, &added_}) {
      // Inside a step or callback the tweens are still referenced, so they are only marked. Ids
      // left in done_ do no more, as RunCompletions skips silenced roots.
      for (auto& t : *list) t->removed = t->silenced = true;
    }
    return;
  }
  running_.clear();
  added_.clear();
  done_.clear();
  byTarget_.clear();
}

size_t TweenManager::Count() const {
  size_t n = 0;
  for (auto* list : {&running_, &added_}) {
    for (auto& t : *list) n += t->removed ? 0 : 1;
  }
  return n;
}

}  // namespace engine
