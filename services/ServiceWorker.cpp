/*
 * Runs jobs one at a time from a queue and brings their answers back to the main thread. Request
 * notes the due time in the inbox and queues a job; the job posts its continuation to the main
 * thread, which marks the inbox entry as arrived; DeliverDue then takes out the entries that are
 * due and runs them. The inbox contents are touched on the main thread alone and need no lock,
 * while mutex_ guards what the worker thread shares: the queue, posted_ and the two flags.
 */
#include "services/ServiceWorker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Browser.h"

namespace services {

ServiceWorker::ServiceWorker() {
  if (engine::Browser::HasThreads()) thread_ = std::thread([this] { Loop(); });
}

// Without a thread the queue runs on the main thread, in call order, whenever the main loop asks
// for answers or waits for the worker: the answers still come by due time, then request order.
void ServiceWorker::RunQueued() {
  if (thread_.joinable()) return;
  for (;;) {
    std::function<void()> job;
    if (queue_.empty()) return;
    job = std::move(queue_.front());
    queue_.pop_front();
    try {
      job();
    } catch (const std::exception& e) {
      engine::Log::Error("service worker: ", e.what());
    }
  }
}

ServiceWorker::~ServiceWorker() {
  {
    // Set under the lock, or the worker could test stop_, miss the notification and sleep on while
    // join waits for it.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable())
    thread_.join();
  else
    RunQueued();
}

void ServiceWorker::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything queued has run
      job = std::move(queue_.front());
      queue_.pop_front();
      // Set in the same lock as the pop, so WaitIdle never finds an empty queue while a job is
      // still in hand.
      busy_ = true;
    }
    try {
      job();
    } catch (const std::exception& e) {
      engine::Log::Error("service worker: ", e.what());
    }
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
    }
    progress_.notify_all();
  }
}

void ServiceWorker::Run(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void ServiceWorker::Request(double latencySeconds, Work work) {
  uint64_t seq = nextSeq_++;
  double due = engine::Time::realtimeSinceStartup() + std::max(0.0, latencySeconds);
  inbox_->pending.push_back({seq, due, engine::Time::frameCount()});
  std::weak_ptr<Inbox> inbox = inbox_;
  auto job = [this, seq, inbox, work = std::move(work)] {
    Continuation continuation;
    // If the work throws, the hand-off below still goes out with an empty continuation, so the
    // entry counts as arrived and can leave the inbox.
    try {
      if (work) continuation = work();
    } catch (const std::exception& e) {
      engine::Log::Error("service worker: ", e.what());
    }
    engine::MainThread::Post([inbox, seq, continuation = std::move(continuation)]() mutable {
      auto box = inbox.lock();
      if (!box) return;
      for (Pending& p : box->pending) {
        if (p.seq != seq) continue;
        p.arrived = true;
        p.continuation = std::move(continuation);
        return;
      }
    });
    // Raised after the post, so once WaitPosted returns the hand-off is already in the main-thread
    // queue for Drain to run.
    std::lock_guard lock(mutex_);
    posted_ = seq;
  };
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void ServiceWorker::WaitPosted(uint64_t seq) {
  RunQueued();
  std::unique_lock lock(mutex_);
  progress_.wait(lock, [&] { return posted_ >= seq; });
}

void ServiceWorker::DeliverDue() {
  RunQueued();
  const double now = engine::Time::realtimeSinceStartup();
  const long frame = engine::Time::frameCount();
  // A request with zero latency made in frame 10 is first due in frame 11.
  auto isDue = [&](const Pending& p) { return p.due <= now + 1e-9 && p.frameAsked < frame; };

  std::vector<uint64_t> due;
  for (const Pending& p : inbox_->pending) {
    if (isDue(p)) due.push_back(p.seq);
  }
  if (due.empty()) return;
  bool missing = std::any_of(inbox_->pending.begin(), inbox_->pending.end(),
                             [&](const Pending& p) { return isDue(p) && !p.arrived; });
  if (missing) {
    // Entries are added in rising seq and the worker keeps that order, so waiting for the last one
    // covers the earlier ones.
    WaitPosted(due.back());
    engine::MainThread::Drain();
  }
  std::vector<Pending> ready;
  std::erase_if(inbox_->pending, [&](Pending& p) {
    if (!isDue(p) || !p.arrived) return false;
    ready.push_back(std::move(p));
    return true;
  });
  std::stable_sort(ready.begin(), ready.end(),
                   [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  // A continuation may make new requests or destroy this worker's users; it never runs twice.
  std::weak_ptr<Inbox> alive = inbox_;
  for (Pending& p : ready) {
    // A continuation that destroys the worker frees the inbox, and members must not be touched
    // after that.
    if (alive.expired()) return;
    if (!p.continuation) continue;
    try {
      p.continuation();
    } catch (const std::exception& e) {
      engine::Log::Error("service answer threw: ", e.what());
    }
  }
}

void ServiceWorker::AttachTo(engine::World& world) {
  if (attached_ == &world) return;
  attached_ = &world;
  std::weak_ptr<Inbox> alive = inbox_;
  world.AddSystem(engine::FramePhase::Input, [this, alive] {
    // The world can outlive the worker, hence the check. The locked pointer is a temporary, since
    // holding it through DeliverDue would keep the inbox alive and defeat the expired test there.
    if (alive.lock()) DeliverDue();
  });
}

void ServiceWorker::WaitIdle() {
  RunQueued();
  std::unique_lock lock(mutex_);
  progress_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

}  // namespace services
