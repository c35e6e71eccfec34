/*
 * Builds a timeline by taking tweens out of the manager and storing them in the sequence's item
 * list with their start times. The adders that store an item meet in Place, which keeps the
 * duration at the latest end; Append starts there, while Join starts at joinAt.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence& Sequence::Place(double at, TweenHandle tween, bool joinable) {
  Tweener* seq = Get();
  if (!seq || !seq->isSequence) return *this;
  auto child = seq->manager->TakeForSequence(tween.Id());
  if (!child) {
    Log::Warning("only a tween that has not started can join a sequence");
    return *this;
  }
  // An endless item has no end time, so the loop count must be settled before TotalDuration is
  // read.
  if (child->loops < 0) {
    Log::Warning("an endless tween in a sequence plays one loop");
    child->loops = 1;
  }
  child->parent = seq;
  child->realtime = false;  // the sequence's clock drives it
  double end = at + child->TotalDuration();
  seq->duration = std::max(seq->duration, end);
  if (joinable) seq->joinAt = at;
  // The sort is stable, so items with equal times keep the order they were added in.
  seq->items.push_back({at, std::move(child)});
  // Later items first would replay wrongly when several touch one property: keep time order.
  std::stable_sort(seq->items.begin(), seq->items.end(), [](auto& a, auto& b) { return a.at < b.at; });
  return *this;
}

Sequence& Sequence::Append(TweenHandle tween) {
  Tweener* seq = Get();
  return Place(seq ? seq->duration : 0, tween);
}

Sequence& Sequence::Join(TweenHandle tween) {
  Tweener* seq = Get();
  return Place(seq ? seq->joinAt : 0, tween);
}

Sequence& Sequence::Insert(float at, TweenHandle tween) { return Place(std::max(0.0f, at), tween); }

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves, not joinAt: a Join after an interval still starts with the tween before
  // it.
  if (Tweener* seq = Get()) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  Tweener* seq = Get();
  return InsertCallback(seq ? static_cast<float>(seq->duration) : 0, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  Tweener* seq = Get();
  if (!seq) return *this;
  auto call = std::make_unique<Tweener>();
  call->onComplete = std::move(callback);
  call->duration = 0;
  // Read before the move gives the tweener away. It must be in the manager first, because Place
  // takes it from there.
  TweenId id = call->id;
  seq->manager->Add(std::move(call));
  return Place(std::max(0.0f, at), TweenHandle(id), false);  // nothing joins a callback
}

}  // namespace engine
