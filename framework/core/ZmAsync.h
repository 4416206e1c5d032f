#pragma once
// Asynchronous calls with a completion handle, for the thread utilities of the
// logic base and the behaviour base. The call and its completion callback run
// on a worker of the shared pool; neither may touch scene objects or the
// framework's lists.
#include <any>
#include <atomic>
#include <memory>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Values.h"
#include "engine/loop/Threads.h"

/// The completion handle of an asynchronous call: the caller's state object and the call's result.
class ZmAsyncResult {
 public:
  /// True once the call has returned.
  bool IsCompleted() const { return completed_.load(std::memory_order_acquire); }
  /// The state object given with the call (empty when none).
  const std::any& AsyncState() const { return state_; }
  /// The call's result as T, or nullptr.
  template <class T>
  const T* Result() const {
    return std::any_cast<T>(&result_);
  }

 private:
  template <class T, class D, class... A>
  friend bool ZmRunAsync(D del, engine::Delegate<void(ZmAsyncResult&)> resultDel, std::any state, A... args);
  std::any state_;
  std::any result_;
  std::atomic<bool> completed_{false};
};

using IAsyncResultDelegate = engine::Delegate<void(ZmAsyncResult&)>;

template <class T, class D, class... A>
bool ZmRunAsync(D del, IAsyncResultDelegate resultDel, std::any state, A... args) {
  auto handle = std::make_shared<ZmAsyncResult>();
  handle->state_ = std::move(state);
  engine::WorkerPool::Shared().QueueWork([handle, del = std::move(del), resultDel = std::move(resultDel),
                                          ... args = std::move(args)]() mutable {
    if constexpr (std::is_void_v<T>) {
      del(args...);
    } else {
      handle->result_ = del(args...);
    }
    handle->completed_.store(true, std::memory_order_release);
    resultDel(*handle);
  });
  return true;
}

/// Runs del() on the pool, then resultDel with the handle; always true.
template <class T>
bool ZmAsyncCall(engine::Delegate<T()> del, IAsyncResultDelegate resultDel, std::any state) {
  return ZmRunAsync<T>(std::move(del), std::move(resultDel), std::move(state));
}
/// Runs del(values) on the pool, then resultDel with the handle; always true.
template <class T>
bool ZmAsyncCall(engine::Delegate<T(const engine::Values&)> del, IAsyncResultDelegate resultDel, std::any state,
                 engine::Values values) {
  return ZmRunAsync<T>(std::move(del), std::move(resultDel), std::move(state), std::move(values));
}
