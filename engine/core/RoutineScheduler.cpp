/*
 * Runs each started routine as a task, resuming it when its wait is over and destroying its frame
 * when it ends, is stopped or loses its owner. Start runs the body up to its first wait; StepTimed
 * and StepEndOfFrame then continue it by wait kind. Ended tasks stay in tasks_ until Sweep,
 * because bodies can start, stop and resume routines while a step is still looping.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Float sums of frame steps drift below exact totals; a wait this close counts as elapsed.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock)
    : clock_(clock), self_(std::make_shared<RoutineScheduler*>(this)) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  auto h = routine.Release();
  if (!h) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->scheduler = this;
  task->root = h;
  task->leaf = h;
  task->owner = owner;
  task->hasOwner = owner != nullptr;
  if (owner) task->ownerName = owner->DebugName();
  task->frameQueued = clock_.frameCount();
  // Must come before Resume, since the body's first wait finds its scheduler through this pointer.
  h.promise().task = task.get();
  RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  running_[raw->id] = raw;
  RoutineHandle handle(raw->id, self_);
  Resume(*raw);
  return handle;
}

bool RoutineScheduler::Running(uint64_t id) const {
  auto it = running_.find(id);
  return it != running_.end() && !it->second->finished;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  if (task.finished) return;
  // Nested when a body starts another routine; Destroy consults this list to spare frames that are
  // still executing.
  resuming_.push_back(&task);
  task.wait = WaitKind::Start;
  task.leaf.resume();
  resuming_.pop_back();
  if (task.finished) {
    // Stopped from inside its own body: the frame could not be destroyed while it ran.
    Destroy(task);
    return;
  }
  if (task.root.done()) {
    // Only the root's exception ends up here; a child's is rethrown in its caller, which may catch
    // it.
    if (auto ex = task.root.promise().exception) {
      try {
        std::rethrow_exception(ex);
      } catch (const std::exception& e) {
        Log::Error("routine of ", task.ownerName.empty() ? "(no owner)" : task.ownerName, " threw: ", e.what());
      } catch (...) {
        Log::Error("routine of ", task.ownerName.empty() ? "(no owner)" : task.ownerName,
                   " threw a non-standard exception");
      }
    }
    task.finished = true;
    Destroy(task);
  }
}

void RoutineScheduler::Destroy(RoutineTask& task) {
  task.finished = true;
  // Handles read as finished from here on, even if the frame must live a little longer.
  running_.erase(task.id);
  // A coroutine must not be destroyed while it executes; Resume calls Destroy again once the body
  // has suspended.
  if (std::find(resuming_.begin(), resuming_.end(), &task) != resuming_.end()) return;
  if (task.root) {
    auto root = task.root;
    task.root = {};
    root.destroy();  // runs the destructors of the locals of every frame in the chain
  }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (handle.Scheduler() != this) return;  // ids are this scheduler's own
  auto it = running_.find(handle.Id());
  if (it != running_.end()) Destroy(*it->second);
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    // Compares stored ids, so the match does not depend on the owner still being registered.
    if (!task.finished && task.hasOwner && task.owner.Id() == owner->Id()) Destroy(task);
  }
}

void RoutineScheduler::StepTimed() {
  long frame = clock_.frameCount();
  double now = clock_.time(), real = clock_.unscaledTime();
  // Uses an index because a resumed body may call Start and grow tasks_; the added tasks carry the
  // current frame and are skipped below.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    // A wait queued in frame 7 is first looked at in frame 8, so even a zero wait gives up a
    // frame.
    if (task.finished || task.frameQueued >= frame) continue;
    // hasOwner tells a routine whose owner died from one started without an owner.
    if (task.hasOwner && !task.owner) {
      Destroy(task);
      continue;
    }
    bool ready = false;
    switch (task.wait) {
      case WaitKind::Start:
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::GameTime:
        // An until of 2.0 is met at 1.9999995, which is within the epsilon.
        ready = now + kTimeEpsilon >= task.until;
        break;
      case WaitKind::RealTime:
        ready = real + kTimeEpsilon >= task.until;
        break;
      case WaitKind::Other:
        // If the awaited task sits later in tasks_ and ends in this pass, the waiter goes on at
        // the next step.
        ready = !task.awaited.Running();
        break;
      case WaitKind::EndOfFrame:
        break;
    }
    if (ready) Resume(task);
  }
  Sweep();
}

void RoutineScheduler::StepEndOfFrame() {
  size_t count = tasks_.size();  // routines that start waiting now resume at the next frame's end
  long frame = clock_.frameCount();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    // Unlike in StepTimed, a wait queued during this same frame is accepted.
    if (task.finished || task.wait != WaitKind::EndOfFrame || task.frameQueued > frame) continue;
    if (task.hasOwner && !task.owner) {
      Destroy(task);
      continue;
    }
    Resume(task);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  // Erasing while a body runs would shift tasks_ under a step that is still looping over it.
  if (!resuming_.empty()) return;
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished && !t->root; });
}

void RoutineScheduler::Clear() {
  // A local's destructor may start or stop routines while the frames go.
  while (!tasks_.empty()) {
    // Moved out so that a Start during destruction appends to a separate vector, which the outer
    // loop then empties too.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& task : tasks) Destroy(*task);
  }
  running_.clear();
}

}  // namespace engine
