/*
 * Looks the tweener up afresh by id in the setters and queries here, through Get(), and acts on
 * whatever is still live. Ease, delay, loops and callbacks are stored on that very tweener, while
 * pause, play and motion go to the root of its group, so pausing a held tween pauses its whole
 * sequence. Setters return the handle even when the lookup fails, so a chain on a dead tween runs
 * on without effect.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// A killed tween stays findable until the manager sweeps it, so the root's mark is checked too;
// held tweens count as gone with their sequence.
Tweener* TweenHandle::Get() const {
  Tweener* t = Tweener::Find(id_);
  return t && !t->Root().removed ? t : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float amplitude) {
  if (Tweener* t = Get()) {
    t->ease = ease;
    t->amplitude = amplitude;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Tweener* t = Get()) t->delay = seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (Tweener* t = Get()) {
    // Any negative count becomes -1, endless. 0 is kept, and Goto then finishes at the end value
    // as soon as the delay has passed.
    t->loops = loops < 0 ? -1 : loops;
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetRealtime(bool realtime) {
  if (Tweener* t = Get()) t->realtime = realtime;
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (Tweener* t = Get()) t->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
  Tweener* t = Get();
  if (!t || !target) return *this;
  t->hasTarget = true;
  t->target = target->Id();
  // It stays listed under what it was bound to before: its setters may still write there.
  if (t->manager) t->manager->ListUnderTarget(*t);
  return *this;
}

TweenHandle& TweenHandle::SetMotion(MotionRole role) {
  if (Tweener* t = Get()) t->Root().motion = role;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (Tweener* t = Get()) t->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (Tweener* t = Get()) t->onUpdate = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  Tweener* t = Get();
  if (!t) return;
  if (t->parent) {
    Log::Warning("a tween inside a sequence is killed with its sequence");
    return;
  }
  t->manager->Kill(*t, complete);
}

void TweenHandle::Pause() {
  if (Tweener* t = Get()) t->Root().paused = true;
}

void TweenHandle::Play() {
  if (Tweener* t = Get()) t->Root().paused = false;
}

bool TweenHandle::IsActive() const { return Get() != nullptr; }

bool TweenHandle::IsPlaying() const {
  Tweener* t = Get();
  return t && !t->Root().paused;
}

float TweenHandle::Elapsed() const {
  Tweener* t = Get();
  // For a held tween this is the sequence's local time minus the item's start: 0.5 s into a
  // sequence, an item placed at 2 reads -1.5.
  return t ? static_cast<float>(t->elapsed) : 0;
}

float TweenHandle::Duration() const {
  Tweener* t = Get();
  return t ? static_cast<float>(t->duration) : 0;
}

}  // namespace engine
