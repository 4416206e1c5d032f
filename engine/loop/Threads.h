#pragma once
// Worker threads, a small pool and asynchronous calls. Work run here must not
// touch scene objects; completion callbacks run on the worker thread.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

/// Starts a thread running fn; the priority is a best-effort hint on this platform.
std::thread StartThread(std::function<void()> fn, ThreadPriority priority = ThreadPriority::Normal);

/// A fixed set of worker threads taking work from one queue.
class WorkerPool {
 public:
  explicit WorkerPool(int threads = 2);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  /// Queues work; false once the pool is shutting down.
  bool QueueWork(std::function<void()> work);
  /// Waits until the queue is empty and no work runs.
  void WaitIdle();
  /// The pool of the process (two workers).
  static WorkerPool& Shared();

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  int busy_ = 0;
  bool stopping_ = false;
};

/// The completion handle of an asynchronous call.
template <class R>
class AsyncResult {
 public:
  bool IsCompleted() const { return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  /// Waits for the call and yields its value (rethrows its failure).
  R End() { return future_.get(); }
  void Wait() const { future_.wait(); }

 private:
  template <class T>
  friend std::shared_ptr<AsyncResult<T>> BeginInvoke(std::function<T()>, std::function<void(AsyncResult<T>&)>);
  std::shared_future<R> future_;
};

/// Runs fn on the shared pool; completion (if set) runs on the worker once fn has ended.
template <class R>
std::shared_ptr<AsyncResult<R>> BeginInvoke(std::function<R()> fn,
                                            std::function<void(AsyncResult<R>&)> completion = {}) {
  auto result = std::make_shared<AsyncResult<R>>();
  auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
  result->future_ = task->get_future().share();
  WorkerPool::Shared().QueueWork([task, result, completion] {
    (*task)();
    if (completion) completion(*result);
  });
  return result;
}

}  // namespace engine
