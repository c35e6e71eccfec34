#pragma once
#include <exception>
#include <memory>
#include <string>

#include "engine/platform/Coroutine.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineTask;

// A C++20 coroutine run by the frame loop: co_await Wait(s), WaitRealtime(s), NextFrame(),
// EndOfFrame(), another Routine (runs it inline) or a RoutineHandle (waits for it to end).
class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it as part of the caller; its exception rethrows in the caller.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller);
  void await_resume();

  Handle Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// Names a started routine; safe to keep after the routine ended (it then reads as finished).
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool Running() const;
  explicit operator bool() const { return Running(); }
  uint64_t Id() const { return id_; }
  // The scheduler that runs it, or null once that is gone.
  RoutineScheduler* Scheduler() const;

  // Awaiting a handle waits until that routine ends or is stopped.
  bool await_ready() const noexcept { return !Running(); }
  void await_suspend(Routine::Handle caller);
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint64_t id, std::weak_ptr<RoutineScheduler*> scheduler) : id_(id), scheduler_(std::move(scheduler)) {}
  uint64_t id_ = 0;
  std::weak_ptr<RoutineScheduler*> scheduler_;
};

struct WaitSeconds {
  double seconds;
  bool realtime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller);
  void await_resume() const noexcept {}
};
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller);
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller);
  void await_resume() const noexcept {}
};

inline WaitSeconds Wait(double seconds) { return {seconds, false}; }
inline WaitSeconds WaitRealtime(double seconds) { return {seconds, true}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitEndOfFrame EndOfFrame() { return {}; }

}  // namespace engine
