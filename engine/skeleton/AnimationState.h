#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation;
class Skeleton;
class SkeletonData;

// One animation playing on a track. `time` counts from its start (negative while a delayed start
// waits); a loop with nothing queued after it keeps it within the current loop.
struct TrackEntry {
  const Animation* animation = nullptr;
  bool loop = false;
  float delay = 0;  // for a queued entry: extra seconds after the point where it would start
  float time = 0;
  bool completed = false;  // a one-shot has reached its end (and holds its last frame)

  const std::string& Name() const;
  // The time the animation is sampled at: wrapped for a loop, held at the end for a one-shot.
  float AnimationTime() const;
};

// Plays animations of one skeleton's data on numbered tracks. Tracks are applied from 0 upwards,
// so where two tracks key the same bone or slot property the higher one wins; draw order is always
// the slots' order. Events of an update (and of calls since the last one) are buffered and given
// to the listeners at the end of Update, so a listener may set or queue animations safely.
class AnimationState {
 public:
  enum class EventType { Start, Complete, End };
  struct Event {
    EventType type;
    int track;
    std::string animation;
  };
  using Listener = std::function<void(const Event&)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Replaces the track's animation at once and drops its queue. An unknown name logs one warning
  // and changes nothing (false).
  bool SetAnimation(int track, std::string_view name, bool loop);
  // Queues after the track's last entry: it starts when a one-shot ends or at the end of the
  // looping one's current loop, `delay` seconds later. On an empty track it starts after `delay`.
  bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();

  // Advances every track by dt (game seconds) times timeScale times the track's own scale.
  void Update(float dt);
  // Poses the skeleton (bones' local values, slots); call UpdateWorldTransform afterwards.
  void Apply(Skeleton& skeleton);

  const TrackEntry* GetCurrent(int track) const;
  size_t QueuedCount(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }
  void SetTrackTimeScale(int track, float scale);
  float TrackTimeScale(int track) const;

  float timeScale = 1;
  Listener onEvent;  // or none

 private:
  struct Track {
    std::optional<TrackEntry> current;
    std::deque<TrackEntry> queue;
    float headStart = 0;  // in current's time: when queue.front() takes over
    float timeScale = 1;
  };

  Track& TrackAt(int track);
  // In current's time: when `next` takes over, if it became next in line at current's time `now`.
  static float StartPoint(const TrackEntry& current, const TrackEntry& next, float now);
  void Advance(int index, Track& t, float delta);
  void FireCompletes(int index, TrackEntry& e, float from, float to);
  void EndCurrent(int index, Track& t);
  void StartNext(int index, Track& t, float time);
  void Emit(EventType type, int track, const TrackEntry& e);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<const Animation*> toReset_;  // ended since the last Apply: keyed values go back to setup
  std::vector<Event> events_, firing_;
};

}  // namespace engine
