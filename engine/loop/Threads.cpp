/*
 * Starts guarded threads and runs queued work on a fixed set of workers. QueueWork adds an item
 * under the mutex and wakes one worker; Run takes the oldest item, executes it unlocked and then
 * signals idle_, on which WaitIdle sleeps.
 */
#include "engine/loop/Threads.h"

#include <pthread.h>
#include <sched.h>

#include "engine/log/Guard.h"

namespace engine {

std::thread StartThread(std::function<void()> fn, ThreadPriority priority) {
  std::thread t([fn = std::move(fn)] { Guarded("Thread", fn); });
  // Ordinary threads share one static priority on Linux; only a lower nice-like hint is possible.
  if (priority == ThreadPriority::Lowest || priority == ThreadPriority::BelowNormal) {
    sched_param p{};
    pthread_setschedparam(t.native_handle(), SCHED_OTHER, &p);
  }
  return t;
}

WorkerPool::WorkerPool(int threads) {
  if (threads < 1) threads = 1;
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

// Work already queued still runs before the joins return, since Run leaves only on an empty queue.
WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

bool WorkerPool::QueueWork(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || !work) return false;
    queue_.push_back(std::move(work));
  }
  wake_.notify_one();
  return true;
}

// Called from inside a work item this would never return, as that item itself counts as busy.
void WorkerPool::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void WorkerPool::Run() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      work = std::move(queue_.front());
      queue_.pop_front();
      // Raised under the same lock as the pop, so WaitIdle cannot see an empty queue and no busy
      // worker while an item is in hand.
      ++busy_;
    }
    Guarded("Worker", work);
    {
      std::lock_guard lock(mutex_);
      --busy_;
    }
    idle_.notify_all();
  }
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(2);
  return pool;
}

}  // namespace engine
