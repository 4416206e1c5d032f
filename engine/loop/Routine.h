#pragma once
// Routines: functions that resume on later frames (C++20 coroutines). A routine
// runs on a behaviour and ends silently when that behaviour's object is
// destroyed or deactivated.
//
//   engine::Routine Blink(MyView* self) {
//     co_await engine::WaitForSeconds{0.5f};
//     co_await engine::WaitForEndOfFrame{};
//     co_await engine::WaitUntil{[self] { return self->ready; }};
//   }
//   behaviour->StartRoutine(Blink(this));
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct RoutineWait {
  enum class Kind { NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;  // delay, turned into a due time when the wait begins
  std::function<bool()> until;
};

/// Resumes on the next frame.
struct NextFrame {};
/// Resumes at the end of the current frame.
struct WaitForEndOfFrame {};
/// Resumes after seconds of scaled time.
struct WaitForSeconds {
  float seconds;
};
/// Resumes after seconds of unscaled time.
struct WaitForSecondsRealtime {
  float seconds;
};
/// Resumes on the first frame on which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
};

/// Shared state of a started routine.
struct RoutineState {
  bool done = false;
};

/// A started routine: tells whether it has ended; awaitable from another routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  /// True once the routine has ended (or was never started).
  bool IsDone() const { return !state_ || state_->done; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame) { return Set({RoutineWait::Kind::NextFrame, 0, {}}); }
    Awaiter await_transform(WaitForEndOfFrame) { return Set({RoutineWait::Kind::EndOfFrame, 0, {}}); }
    Awaiter await_transform(WaitForSeconds w) { return Set({RoutineWait::Kind::Seconds, w.seconds, {}}); }
    Awaiter await_transform(WaitForSecondsRealtime w) {
      return Set({RoutineWait::Kind::SecondsRealtime, w.seconds, {}});
    }
    Awaiter await_transform(WaitUntil w) { return Set({RoutineWait::Kind::Until, 0, std::move(w.predicate)}); }
    Awaiter await_transform(RoutineHandle h) {
      return Set({RoutineWait::Kind::Until, 0, [h] { return h.IsDone(); }});
    }
    /// Waits for any request with IsDone() (resource loads, web requests).
    template <class R>
      requires requires(const R& r) { r.IsDone(); }
    Awaiter await_transform(std::shared_ptr<R> request) {
      return Set({RoutineWait::Kind::Until, 0, [request] { return !request || request->IsDone(); }});
    }

   private:
    Awaiter Set(RoutineWait w) {
      wait = std::move(w);
      return {};
    }
  };

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Gives up ownership of the coroutine (the engine keeps it).
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
