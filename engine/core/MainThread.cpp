/*
 * Queues callbacks under a mutex and runs them in posting order when drained.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_tasks;
}  // namespace

void MainThread::Post(std::function<void()> task) {
  std::lock_guard lock(g_mutex);
  g_tasks.push_back(std::move(task));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> tasks;
  {
    // Tasks run after the lock is released, so a task may itself call Post without deadlock; what
    // it posts waits for the next Drain.
    std::lock_guard lock(g_mutex);
    tasks.swap(g_tasks);
  }
  for (auto& task : tasks) {
    if (!task) continue;
    try {
      task();
    } catch (const std::exception& e) {
      Log::Error("main-thread task threw: ", e.what());
    }
  }
}

void MainThread::Clear() {
  std::lock_guard lock(g_mutex);
  g_tasks.clear();
}

}  // namespace engine
