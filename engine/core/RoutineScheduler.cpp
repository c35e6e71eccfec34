#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Float sums of frame steps drift below exact totals; a wait this close counts as elapsed.
constexpr double kTimeEpsilon = 1e-6;

std::vector<RoutineTask*> g_current;
std::unordered_map<uint64_t, RoutineTask*> g_running;

}  // namespace

RoutineScheduler& RoutineScheduler::Instance() {
  static RoutineScheduler scheduler;
  return scheduler;
}

RoutineTask* RoutineScheduler::Current() { return g_current.empty() ? nullptr : g_current.back(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  auto h = routine.Release();
  if (!h) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->root = h;
  task->leaf = h;
  task->owner = owner;
  task->hasOwner = owner != nullptr;
  if (owner) task->ownerName = owner->DebugName();
  task->frameQueued = Time::frameCount();
  h.promise().task = task.get();
  RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  g_running[raw->id] = raw;
  RoutineHandle handle(raw->id);
  Resume(*raw);
  return handle;
}

bool RoutineScheduler::Running(uint64_t id) const {
  auto it = g_running.find(id);
  return it != g_running.end() && !it->second->finished;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  if (task.finished) return;
  g_current.push_back(&task);
  task.wait = WaitKind::Start;
  task.leaf.resume();
  g_current.pop_back();
  if (task.finished) {
    // Stopped from inside its own body: the frame could not be destroyed while it ran.
    Destroy(task);
    return;
  }
  if (task.root.done()) {
    if (auto ex = task.root.promise().exception) {
      try {
        std::rethrow_exception(ex);
      } catch (const std::exception& e) {
        Log::Error("routine of ", task.ownerName.empty() ? "(no owner)" : task.ownerName, " threw: ", e.what());
      } catch (...) {
        Log::Error("routine of ", task.ownerName.empty() ? "(no owner)" : task.ownerName, " threw a non-standard exception");
      }
    }
    task.finished = true;
    Destroy(task);
  }
}

void RoutineScheduler::Destroy(RoutineTask& task) {
  task.finished = true;
  g_running.erase(task.id);
  if (std::find(g_current.begin(), g_current.end(), &task) != g_current.end()) return;
  if (task.root) {
    auto root = task.root;
    task.root = {};
    root.destroy();  // runs the destructors of the locals of every frame in the chain
  }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto it = g_running.find(handle.Id());
  if (it != g_running.end()) Destroy(*it->second);
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    if (!task.finished && task.hasOwner && task.owner.Id() == owner->Id()) Destroy(task);
  }
}

void RoutineScheduler::StepTimed() {
  long frame = Time::frameCount();
  double now = Time::time(), real = Time::realtimeSinceStartup();
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.finished || task.frameQueued >= frame) continue;
    if (task.hasOwner && !task.owner) {
      Destroy(task);
      continue;
    }
    bool ready = false;
    switch (task.wait) {
      case WaitKind::Start:
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::GameTime: ready = now + kTimeEpsilon >= task.until; break;
      case WaitKind::RealTime: ready = real + kTimeEpsilon >= task.until; break;
      case WaitKind::Other: ready = !Running(task.awaited); break;
      case WaitKind::EndOfFrame: break;
    }
    if (ready) Resume(task);
  }
  Sweep();
}

void RoutineScheduler::StepEndOfFrame() {
  size_t count = tasks_.size();  // routines that start waiting now resume at the next frame's end
  long frame = Time::frameCount();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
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
  if (!g_current.empty()) return;
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished && !t->root; });
}

void RoutineScheduler::Clear() {
  for (auto& task : tasks_) Destroy(*task);
  tasks_.clear();
  g_running.clear();
}

}  // namespace engine
