/*
 * Keeps a clock, a current entry and a queue for each track, and turns the passing of time into
 * hand-overs, buffered events and finally a pose. Update moves the clocks and then delivers the
 * events; Apply resets what ended animations had keyed and lays the running ones over it. Ended
 * animations collect in toReset_ between the two, so Apply should follow Update for the figure to
 * let go of old poses.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

constexpr int kMaxTracks = 32;
// A frame may end several short entries in a row; past this the rest waits for the next frame.
constexpr int kMaxHandOvers = 64;
// Limits the events of one long step over a very short loop; completions beyond it are dropped,
// not postponed.
constexpr int kMaxCompletesPerUpdate = 16;

}  // namespace

const std::string& TrackEntry::Name() const { return animation->name; }

// With a duration of 1, time 2.5 samples a loop at 0.5 and a one-shot at 1. A loop exactly at its
// end samples 0.
float TrackEntry::AnimationTime() const {
  float d = animation->duration;
  if (time <= 0) return 0;
  if (loop) return d > 0 ? std::fmod(time, d) : 0;
  return std::min(time, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// Growing the vector can move the tracks, so references taken earlier must not be used afterwards.
// Callers check the range first.
AnimationState::Track& AnimationState::TrackAt(int track) {
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  return tracks_[track];
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0 || track >= kMaxTracks) {
    Log::Warning("skeleton \"", data_->Name(), "\": no track ", track);
    return false;
  }
  // Looked up before the track is touched, so an unknown name leaves the running animation and its
  // queue alone.
  const Animation* anim = data_->FindAnimation(name);
  if (!anim) return false;
  Track& t = TrackAt(track);
  t.queue.clear();
  if (t.current) EndCurrent(track, t);
  t.current = TrackEntry{anim, loop, 0, 0, false};
  Emit(EventType::Start, track, *t.current);
  return true;
}

bool AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  if (track < 0 || track >= kMaxTracks) {
    Log::Warning("skeleton \"", data_->Name(), "\": no track ", track);
    return false;
  }
  const Animation* anim = data_->FindAnimation(name);
  if (!anim) return false;
  Track& t = TrackAt(track);
  TrackEntry e{anim, loop, std::max(0.0f, delay), 0, false};
  if (!t.current) {
    // The delay becomes a negative clock: a delay of 0.5 starts at -0.5, and Apply leaves the
    // entry out until it reaches 0. The Start event is still emitted now.
    e.time = -e.delay;
    t.current = e;
    Emit(EventType::Start, track, *t.current);
    return true;
  }
  t.queue.push_back(e);
  // Only the head of the queue needs a start point. Later entries get theirs in StartNext, when
  // they become the head.
  if (t.queue.size() == 1) t.headStart = StartPoint(*t.current, t.queue.front(), t.current->time);
  return true;
}

// For a loop of duration 2 at time 5 with a delay of 0.5, the current round ends at 6, so the
// result is 6.5. A one-shot of duration 2 already at time 3 gives 3 plus the delay.
float AnimationState::StartPoint(const TrackEntry& current, const TrackEntry& next, float now) {
  float d = current.animation->duration;
  now = std::max(now, 0.0f);
  // A one-shot that already ended (holding its last frame) hands over at once.
  if (!current.loop) return std::max(d, now) + next.delay;
  if (d <= 0) return now + next.delay;
  return (std::floor(now / d) + 1) * d + next.delay;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Track& t = tracks_[track];
  t.queue.clear();
  if (t.current) EndCurrent(track, t);
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::Update(float dt) {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
    Advance(i, tracks_[i], dt * timeScale * tracks_[i].timeScale);
  }
  if (events_.empty()) return;
  // Locals only from here: a listener may replace animations or destroy this state's owner.
  auto batch = std::move(events_);
  events_.clear();
  // Copied so that the function being called stays alive if a listener replaces onEvent. Events
  // emitted by listeners go into the emptied buffer and wait for the next Update.
  auto listener = onEvent;
  if (!listener) return;
  for (auto& e : batch) listener(e);
}

void AnimationState::Advance(int index, Track& t, float delta) {
  if (!t.current) return;
  TrackEntry* e = &*t.current;
  float from = e->time;
  e->time += delta;
  for (int i = 0; i < kMaxHandOvers; ++i) {
    bool hasNext = !t.queue.empty();
    float end = hasNext ? t.headStart : std::numeric_limits<float>::infinity();
    // Completions count only up to the hand-over, as time past it belongs to the next entry. A
    // one-shot of duration 1 going from 0.9 to 1.2 completes at 1, and an undelayed successor
    // starts with 0.2 on its clock.
    FireCompletes(index, *e, from, std::min(e->time, end));
    if (!hasNext) {
      // Keep a long-running loop's clock small so float precision holds after hours of play.
      float d = e->animation->duration;
      // Wrapped only while nothing is queued, because headStart is measured on this same clock.
      if (e->loop && d > 0 && e->time >= d) e->time = std::fmod(e->time, d);
      return;
    }
    if (e->time < end) return;
    float leftover = e->time - end;
    EndCurrent(index, t);
    StartNext(index, t, leftover);
    e = &*t.current;
    // The successor's completions are counted from its own beginning, including the leftover it
    // was given.
    from = 0;
  }
}

void AnimationState::FireCompletes(int index, TrackEntry& e, float from, float to) {
  // The entry is still waiting out its delay.
  if (to < 0) return;
  from = std::max(from, 0.0f);
  float d = e.animation->duration;
  if (!e.loop) {
    if (!e.completed && to >= d) {
      e.completed = true;
      Emit(EventType::Complete, index, e);
    }
    return;
  }
  if (d <= 0) return;
  // One Complete per loop boundary crossed in (from, to].
  long crossed = static_cast<long>(std::floor(to / d)) - static_cast<long>(std::floor(from / d));
  for (long k = 0; k < std::min<long>(crossed, kMaxCompletesPerUpdate); ++k) Emit(EventType::Complete, index, e);
}

// The event and the reset list both read the current entry, so it is cleared last.
void AnimationState::EndCurrent(int index, Track& t) {
  Emit(EventType::End, index, *t.current);
  toReset_.push_back(t.current->animation);
  t.current.reset();
}

void AnimationState::StartNext(int index, Track& t, float time) {
  t.current = t.queue.front();
  t.queue.pop_front();
  t.current->time = time;
  Emit(EventType::Start, index, *t.current);
  // Measured from the entry's own start: the frame's remainder is already in its clock.
  if (!t.queue.empty()) t.headStart = StartPoint(*t.current, t.queue.front(), 0);
}

void AnimationState::Emit(EventType type, int track, const TrackEntry& e) {
  events_.push_back({type, track, e.animation->name});
}

void AnimationState::Apply(Skeleton& skeleton) {
  if (skeleton.DataPtr() != data_) return;  // poses only figures of its own data
  // Resets come before any track is applied; done later, they would wipe values that a running
  // animation also keys.
  for (auto* a : toReset_) a->ResetKeyed(skeleton);
  toReset_.clear();
  for (auto& t : tracks_) {
    if (t.current && t.current->time >= 0) t.current->animation->Apply(skeleton, t.current->AnimationTime());
  }
}

// The pointer refers into the track itself, so it should not be kept across calls that change
// tracks.
const TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track].current) return nullptr;
  return &*tracks_[track].current;
}

size_t AnimationState::QueuedCount(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return 0;
  return tracks_[track].queue.size();
}

void AnimationState::SetTrackTimeScale(int track, float scale) {
  if (track < 0 || track >= kMaxTracks) return;
  // Creates the track if needed, so a scale set before any animation is kept. Negative scales
  // become 0, which pauses the track.
  TrackAt(track).timeScale = std::max(0.0f, scale);
}

float AnimationState::TrackTimeScale(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return 1;
  return tracks_[track].timeScale;
}

}  // namespace engine
