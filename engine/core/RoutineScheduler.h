#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Clock;
class Component;
class RoutineScheduler;

enum class WaitKind { Start, NextFrame, GameTime, RealTime, EndOfFrame, Other };

struct RoutineTask {
  uint64_t id = 0;
  RoutineScheduler* scheduler = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // innermost frame to resume
  Ref<Component> owner;
  bool hasOwner = false;
  std::string ownerName;
  WaitKind wait = WaitKind::Start;
  double until = 0;
  RoutineHandle awaited;  // WaitKind::Other: the routine this one waits for
  long frameQueued = 0;
  bool finished = false;
};

// Steps one world's running routines. Game-time waits follow the world clock's time (so time
// scale 0 holds them), real-time waits its unscaled time.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  bool Running(uint64_t id) const;

  // Frame phases.
  void StepTimed();
  void StepEndOfFrame();
  void Clear();
  size_t Count() const { return tasks_.size(); }
  const Clock& clock() const { return clock_; }

 private:
  void Resume(RoutineTask& task);
  void Destroy(RoutineTask& task);
  void Sweep();
  const Clock& clock_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::unordered_map<uint64_t, RoutineTask*> running_;
  std::vector<RoutineTask*> resuming_;  // innermost last: a task stopped from inside its own body
  uint64_t nextId_ = 1;
  // Handles hold this weakly, so one kept past the world reads as finished.
  std::shared_ptr<RoutineScheduler*> self_;
};

}  // namespace engine
