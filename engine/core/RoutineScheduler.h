#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

enum class WaitKind { Start, NextFrame, GameTime, RealTime, EndOfFrame, Other };

struct RoutineTask {
  uint64_t id = 0;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // innermost frame to resume
  Ref<Component> owner;
  bool hasOwner = false;
  std::string ownerName;
  WaitKind wait = WaitKind::Start;
  double until = 0;
  uint64_t awaited = 0;  // WaitKind::Other: the routine this one waits for
  long frameQueued = 0;
  bool finished = false;
};

// Steps every running routine. Game-time waits follow Time::time (so time scale 0 holds them),
// real-time waits Time::realtimeSinceStartup.
class RoutineScheduler {
 public:
  static RoutineScheduler& Instance();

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

  static RoutineTask* Current();  // the task whose frame is being resumed

 private:
  void Resume(RoutineTask& task);
  void Destroy(RoutineTask& task);
  void Sweep();
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
  bool sweeping_ = false;
};

}  // namespace engine
