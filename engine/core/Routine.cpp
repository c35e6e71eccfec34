/*
 * Links nested coroutines into one chain and records what a suspended chain waits for. Awaiting a
 * Routine passes control straight to the child, and the child's final awaiter passes it back,
 * while the task's leaf follows the innermost frame. The wait awaiters only fill in the task's
 * fields and leave the resuming to RoutineScheduler.
 */
#include "engine/core/Routine.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    // The leaf must move back before the caller runs on; at the caller's next wait the scheduler
    // would otherwise resume this finished frame.
    if (p.task) p.task->leaf = p.continuation;
    return p.continuation;
  }
  // A root has no caller, so control returns to whoever called resume().
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
  auto& child = handle_.promise();
  // The child shares the caller's task, so a wait at any depth suspends the whole chain.
  child.task = caller.promise().task;
  child.continuation = caller;
  if (child.task) child.task->leaf = handle_;
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

namespace {
RoutineTask* TaskOf(Routine::Handle caller) {
  RoutineTask* task = caller.promise().task;
  if (!task) Log::Error("a routine waited without being started by StartRoutine");
  return task;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle caller) {
  if (RoutineTask* task = TaskOf(caller)) {
    const Clock& clock = task->scheduler->clock();
    task->wait = realtime ? WaitKind::RealTime : WaitKind::GameTime;
    // With the clock at 10.0, a wait of 1.5 gives 11.5.
    task->until = (realtime ? clock.unscaledTime() : clock.time()) + seconds;
    task->frameQueued = clock.frameCount();
  }
}

void WaitNextFrame::await_suspend(Routine::Handle caller) {
  if (RoutineTask* task = TaskOf(caller)) {
    task->wait = WaitKind::NextFrame;
    task->frameQueued = task->scheduler->clock().frameCount();
  }
}

void WaitEndOfFrame::await_suspend(Routine::Handle caller) {
  if (RoutineTask* task = TaskOf(caller)) {
    task->wait = WaitKind::EndOfFrame;
    task->frameQueued = task->scheduler->clock().frameCount();
  }
}

RoutineScheduler* RoutineHandle::Scheduler() const {
  auto scheduler = scheduler_.lock();
  return scheduler ? *scheduler : nullptr;
}

bool RoutineHandle::Running() const {
  RoutineScheduler* scheduler = id_ != 0 ? Scheduler() : nullptr;
  return scheduler && scheduler->Running(id_);
}

void RoutineHandle::await_suspend(Routine::Handle caller) {
  if (RoutineTask* task = TaskOf(caller)) {
    task->wait = WaitKind::Other;
    task->awaited = *this;
    task->frameQueued = task->scheduler->clock().frameCount();
  }
}

}  // namespace engine
