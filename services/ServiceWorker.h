#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class World;
}

namespace services {

// The stand-ins' worker thread and the hand-off of its answers to the main thread.
//
// Work runs on the worker in call order. An answer is the continuation the work returns; the
// worker hands it over with engine::MainThread::Post, and the main thread runs it in the first
// frame whose unscaled clock (Time::realtimeSinceStartup) has reached the request time plus the
// latency. The due time is fixed on the main thread when the request is made, and a due answer the
// worker has not posted yet is waited for, so a headless run at any speed delivers every answer in
// the same frame and order as a player's device would.
class ServiceWorker {
 public:
  using Continuation = std::function<void()>;
  using Work = std::function<Continuation()>;

  ServiceWorker();
  // Finishes the work already queued (event lines are not lost), then joins. Answers not yet
  // delivered are dropped.
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // Fire and forget, on the worker (file appends).
  void Run(std::function<void()> work);
  // Main thread. A negative latency counts as zero; the answer never comes in the frame of the
  // request, as no real service answers synchronously.
  void Request(double latencySeconds, Work work);

  // Main thread, once a frame: runs the continuations that are due, by due time then request order.
  // Waiting for a late hand-off drains the main-thread queue, so other posted work may run early
  // in that frame (still on the main thread, before the game's updates).
  void DeliverDue();
  // Hooks DeliverDue into the input phase of `world` (once per world).
  void AttachTo(engine::World& world);

  size_t PendingAnswers() const { return inbox_->pending.size(); }
  // Blocks until the worker has run everything queued so far (tests read the files after it).
  void WaitIdle();

 private:
  struct Pending {
    uint64_t seq;
    double due;
    long frameAsked;
    bool arrived = false;
    Continuation continuation;
  };
  // Main-thread state; posted hand-offs hold it weakly so one that outlives the worker does nothing.
  struct Inbox {
    std::vector<Pending> pending;
  };
  void Loop();
  void RunQueued();
  void WaitPosted(uint64_t seq);

  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  engine::World* attached_ = nullptr;
  uint64_t nextSeq_ = 1;

  std::mutex mutex_;
  std::condition_variable wake_, progress_;
  std::deque<std::function<void()>> queue_;
  uint64_t posted_ = 0;  // highest request whose answer has been posted
  bool busy_ = false, stop_ = false;
  std::thread thread_;
};

}  // namespace services
