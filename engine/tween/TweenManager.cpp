#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenLink.h"

namespace engine {

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

TweenManager::TweenManager() {
  StaticState::OnReset([] { Instance().Clear(); });
}

TweenId TweenManager::Register(Tweener* t) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].tween = t;
  return {index, slots_[index].generation};
}

void TweenManager::Unregister(TweenId id) {
  if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
  slots_[id.index].tween = nullptr;
  ++slots_[id.index].generation;
  free_.push_back(id.index);
}

Tweener* TweenManager::Find(TweenId id) const {
  if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return nullptr;
  return slots_[id.index].tween;
}

void TweenManager::EnsureStepping() {
  World* w = World::Current();
  if (!w) return;
  if (w == world_ && !worldToken_.expired()) return;
  // The world we stepped in is gone: what was left of it cannot run any more.
  if (world_ && worldToken_.expired()) Clear();
  auto token = std::make_shared<int>(0);
  worldToken_ = token;
  world_ = w;
  w->AddSystem(FramePhase::Tweens, [token] { Instance().StepWithTime(); });
}

void TweenManager::Link(Tweener& t) {
  if (!t.hasTarget) return;
  Object* o = ObjectRegistry::Get(t.target);
  Node* node = dynamic_cast<Node*>(o);
  if (!node) {
    if (auto* c = dynamic_cast<Component*>(o)) node = c->GetNode();
  }
  if (!node) return;
  auto* link = node->GetComponent<TweenLink>();
  if (!link) link = node->AddComponent<TweenLink>();
  link->Add(t.id);
}

Tweener* TweenManager::Add(std::unique_ptr<Tweener> tween) {
  EnsureStepping();
  Tweener* raw = tween.get();
  Link(*raw);
  added_.push_back(std::move(tween));
  return raw;
}

std::unique_ptr<Tweener> TweenManager::TakeForSequence(TweenId id) {
  for (auto* list : {&added_, &running_}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if ((*it)->id != id) continue;
      if ((*it)->started || (*it)->removed) return nullptr;
      auto owned = std::move(*it);
      list->erase(std::next(it).base());
      return owned;
    }
  }
  return nullptr;
}

void TweenManager::StepWithTime() { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenManager::Step(double delta, double unscaledDelta) {
  stepping_ = true;
  for (auto& t : added_) running_.push_back(std::move(t));
  added_.clear();
  for (size_t i = 0; i < running_.size(); ++i) {
    Tweener& t = *running_[i];
    if (t.removed || t.paused) continue;
    if (!t.TargetAlive()) {
      t.removed = t.silenced = true;
      continue;
    }
    t.Goto(t.elapsed + (t.realtime ? unscaledDelta : delta), done_);
    if (t.onUpdate && !t.silenced && t.started) t.onUpdate();
    if (t.completed) t.removed = true;
  }
  stepping_ = false;
  RunCompletions();
  Compact();
}

void TweenManager::RunCompletions() {
  if (inCallbacks_) return;  // the outer loop picks up what a callback adds
  inCallbacks_ = true;
  while (!done_.empty()) {
    auto batch = std::move(done_);
    done_.clear();
    for (TweenId id : batch) {
      Tweener* t = Find(id);
      if (!t || t->Root().silenced || !t->onComplete) continue;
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
    root.removed = true;
    if (!stepping_) RunCompletions();
  } else {
    root.removed = root.silenced = true;
  }
  // Killed tweens are swept at the end of the next step: sweeping here made killing n tweens cost n².
}

namespace {
// Tweens that touch the object's node, through its link: no walk over every tween.
const TweenLink* LinkOf(ObjectId target) {
  Object* o = ObjectRegistry::Get(target);
  Node* node = dynamic_cast<Node*>(o);
  if (!node) {
    if (auto* c = dynamic_cast<Component*>(o)) node = c->GetNode();
  }
  return node ? node->GetComponent<TweenLink>() : nullptr;
}
}  // namespace

int TweenManager::KillTarget(ObjectId target, bool complete) {
  const TweenLink* link = LinkOf(target);
  if (!link) return 0;
  std::vector<TweenId> ids;
  for (TweenId id : link->Ids()) {
    Tweener* t = Find(id);
    if (t && !t->parent && t->target == target && !t->removed) ids.push_back(id);
  }
  for (TweenId id : ids) {
    if (Tweener* t = Find(id)) Kill(*t, complete);
  }
  return static_cast<int>(ids.size());
}

bool TweenManager::HasTweens(ObjectId target) const {
  const TweenLink* link = LinkOf(target);
  if (!link) return false;
  for (TweenId id : link->Ids()) {
    Tweener* t = Find(id);
    if (t && !t->parent && t->target == target && !t->removed) return true;
  }
  return false;
}

void TweenManager::OnTargetGone(TweenId id) {
  if (Tweener* t = Find(id)) {
    Tweener& root = t->Root();
    root.removed = root.silenced = true;
  }
}

void TweenManager::Clear() {
  if (stepping_ || inCallbacks_) {
    for (auto* list : {&running_, &added_}) {
      for (auto& t : *list) t->removed = t->silenced = true;
    }
    return;
  }
  running_.clear();
  added_.clear();
  done_.clear();
}

size_t TweenManager::Count() const {
  size_t n = 0;
  for (auto* list : {&running_, &added_}) {
    for (auto& t : *list) n += t->removed ? 0 : 1;
  }
  return n;
}

}  // namespace engine
