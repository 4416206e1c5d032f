/*
 * Drives the program frame by frame: it advances the clocks, runs hooks and entry points, takes
 * fixed steps from accumulated scaled time, and then runs delayed calls and coroutine routines.
 * Everything hangs on one shared state object, which callbacks may change while a list is being
 * walked. The walks therefore use copies, ids or indices instead of iterators kept across a
 * callback. The order inside a frame is a contract that other engine services build on, and a
 * reset returns the state to its defaults except for the reset hooks.
 */
#include "engine/loop/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/log/Check.h"
#include "engine/log/Guard.h"

namespace engine {
namespace {

// Step and frame hooks share one list and one id sequence; phase is ignored when step is true.
struct HookEntry {
  int id;
  int order;
  FramePhase phase;
  bool step;
  Engine::Hook fn;
};

// The handle tells whether the target still exists. The raw key is just compared, to find the
// calls of one behaviour.
struct DelayedCall {
  std::uint64_t id;  // ascending in queue order
  Handle<Behaviour> target;
  const Behaviour* key;
  std::string method;
  double due;
  TimeKind kind;
};

// A null handle marks an ended entry, which stays in the list until RunRoutines sweeps it out.
struct RunningRoutine {
  Handle<Behaviour> owner;
  const Behaviour* key;
  std::coroutine_handle<Routine::promise_type> handle;
  std::shared_ptr<RoutineState> state;
  double due = 0;
  std::int64_t waitFrame = 0;  // the frame in which its current wait began
  bool running = false;        // resumed right now: stopping it waits until it suspends
  bool stopRequested = false;
};

struct EngineState {
  float fixedDelta = 0.02f;
  float timeScale = 1.0f;
  int targetFrameRate = -1;
  int maxStepsPerFrame = 50;
  bool quitRequested = false;

  float deltaTime = 0;
  float unscaledDelta = 0;
  double time = 0;
  double fixedTime = 0;
  double unscaledTime = 0;
  double sceneStart = 0;
  double realtime = 0;
  bool realtimeManual = false;
  bool realClock = false;
  std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
  double accumulator = 0;
  std::int64_t frameCount = 0;
  std::int64_t stepCount = 0;
  bool inStep = false;

  int nextHookId = 1;
  std::vector<HookEntry> hooks;
  std::vector<Engine::Hook> resetHooks;
  std::vector<DelayedCall> calls;
  std::uint64_t nextCallId = 0;
  std::vector<RunningRoutine> routines;
};

EngineState& S() {
  static EngineState s;
  return s;
}

// Because of the copy, a hook added during the walk waits for the next one, and a hook removed
// during it still runs this time.
void RunHooks(bool step, FramePhase phase) {
  // Copy: a hook may add or remove hooks.
  std::vector<HookEntry> hooks;
  for (const auto& h : S().hooks)
    if (h.step == step && (step || h.phase == phase)) hooks.push_back(h);
  std::stable_sort(hooks.begin(), hooks.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  for (auto& h : hooks) Guarded("Engine hook", h.fn);
}

void RunStep() {
  auto& s = S();
  s.inStep = true;
  World::SetInStep(true);
  s.fixedTime += s.fixedDelta;
  // Counted before the callbacks, so code inside the first step reads 1. The keyboard's edge
  // stamps rely on the count having moved on by then.
  ++s.stepCount;
  World::RunEntryPoint(&Behaviour::OnFixedStep, "OnFixedStep");
  RunHooks(true, FramePhase::BeforeSteps);
  s.inStep = false;
  World::SetInStep(false);
  World::ApplyPendingDestroys(true);
}

// Reads the frame clocks directly, not Engine::Time, so a delay set inside a fixed step is still
// measured from the frame's time.
double Now(TimeKind kind) { return kind == TimeKind::Scaled ? S().time : S().unscaledTime; }

void RunDelayedCalls() {
  // A running call may queue or cancel calls: walk by id (the list stays sorted by it), so a
  // cancellation skips no other call and a call queued meanwhile waits for the next frame.
  auto& calls = S().calls;
  // Ids from here on belong to calls queued during this walk. With ids 3, 4 and 5, if call 3
  // cancels 4, the search for 4 lands on 5.
  const std::uint64_t end = S().nextCallId;
  std::uint64_t next = 0;
  for (;;) {
    auto it = std::lower_bound(calls.begin(), calls.end(), next,
                               [](const DelayedCall& c, std::uint64_t id) { return c.id < id; });
    if (it == calls.end() || it->id >= end) break;
    next = it->id + 1;
    Behaviour* target = it->target.Get();
    if (!target) {
      calls.erase(it);
      continue;
    }
    if (Now(it->kind) + 1e-9 < it->due) continue;
    std::string method = it->method;
    // Removed before it runs, so the method can queue itself again and does not count as pending
    // meanwhile. The name was copied first because erasing destroys it. If the object turns out to
    // be inactive, the call is lost, not postponed.
    calls.erase(it);
    // A delayed call runs while the object is active, like the entry points.
    if (target->IsActiveAndEnabled() || target->gameObject()->ActiveInHierarchy()) {
      Guarded([&] { return PlainTypeName(typeid(*target)) + "." + method; },
              [&] {
                if (!target->CallMethod(method))
                  Log::Error(PlainTypeName(typeid(*target)) + " has no method named " + method);
              });
    }
  }
}

void LogRoutineFailure(const std::exception_ptr& error) {
  // Rethrowing inside the guard reuses its way of getting the text out of an exception.
  Guarded("Routine", [&] { std::rethrow_exception(error); });
}

// Resumes one routine; returns false when it has ended. The routine may start others (the
// list grows) or stop routines while it runs, so this works on the entry's values, never on a
// reference into the list.
bool Resume(std::coroutine_handle<Routine::promise_type> h, double& due, std::int64_t& waitFrame) {
  h.resume();
  auto& p = h.promise();
  if (p.error) {
    LogRoutineFailure(p.error);
    return false;
  }
  if (h.done()) return false;
  auto& w = p.wait;
  // Set once the routine has suspended: a wait of 0.5 s begun at time 2.0 is due at 2.5. The other
  // kinds of wait leave due untouched.
  if (w.kind == RoutineWait::Kind::Seconds) due = S().time + w.seconds;
  if (w.kind == RoutineWait::Kind::SecondsRealtime) due = S().unscaledTime + w.seconds;
  waitFrame = S().frameCount;
  return true;
}

// The state reads as done at once, even when destruction must wait. Destroying a coroutine while
// it executes is undefined behaviour, hence the deferral. Clearing the handle prevents a second
// destroy.
void Finish(RunningRoutine& r) {
  r.state->done = true;
  if (r.running) {
    r.stopRequested = true;  // its frame is in use: destroyed once it suspends
    return;
  }
  if (r.handle) r.handle.destroy();
  r.handle = {};
}

// Whether a routine's wait is over. A wait condition may start or stop routines too.
bool WaitIsOver(const RunningRoutine& r, bool endOfFrame) {
  const auto& w = r.handle.promise().wait;
  // Waits for a later frame never end in the frame in which they began.
  const bool laterFrame = S().frameCount > r.waitFrame;
  switch (w.kind) {
    // Has no later-frame condition, so a wait begun in the normal pass ends in the end-of-frame
    // pass of the same frame.
    case RoutineWait::Kind::EndOfFrame: return endOfFrame;
    case RoutineWait::Kind::NextFrame: return !endOfFrame && laterFrame;
    // Even a wait of 0 seconds lasts until the next frame. The tolerance absorbs rounding in the
    // summed clock.
    case RoutineWait::Kind::Seconds: return !endOfFrame && laterFrame && S().time + 1e-9 >= r.due;
    case RoutineWait::Kind::SecondsRealtime: return !endOfFrame && laterFrame && S().unscaledTime + 1e-9 >= r.due;
    // May end in the frame in which it began, and an empty condition counts as met.
    case RoutineWait::Kind::Until: return !endOfFrame && (!w.until || w.until());
  }
  return false;
}

void RunRoutines(bool endOfFrame) {
  auto& list = S().routines;
  // Fixed at the start, so routines started during this pass wait for a later one.
  const size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    if (!list[i].handle) continue;
    Behaviour* owner = list[i].owner.Get();
    if (!owner || owner->IsDestroyed() || !owner->gameObject()->ActiveInHierarchy()) {
      // An inactive owner ends the routine for good; activating the object again does not resume
      // it.
      Finish(list[i]);
      continue;
    }
    // From here on its frame is in use: stopping it only marks it.
    list[i].running = true;
    auto h = list[i].handle;
    // Local copies, because a routine that starts another can make the list reallocate while it
    // runs.
    double due = list[i].due;
    std::int64_t waitFrame = list[i].waitFrame;
    bool ended = false;
    // A failing wait condition ends its routine.
    if (!Guarded("Routine", [&] {
          // The stop flag is tested after the wait, since the condition itself may have stopped
          // this routine.
          if (WaitIsOver(list[i], endOfFrame) && !list[i].stopRequested) ended = !Resume(h, due, waitFrame);
        }))
      ended = true;
    RunningRoutine& r = list[i];  // re-read: the list may have grown
    r.running = false;
    r.due = due;
    r.waitFrame = waitFrame;
    if (ended || r.stopRequested) Finish(r);
  }
  // Erasing waits until the walk is over, so the indices stay valid throughout.
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r.handle; }), list.end());
}

}  // namespace

void Engine::SetFixedDeltaTime(float seconds) {
  ENGINE_CHECK(seconds > 0 && std::isfinite(seconds),
               "Engine::SetFixedDeltaTime: the step length must be a positive time");
  S().fixedDelta = seconds;
}
float Engine::FixedDeltaTime() { return S().fixedDelta; }
// At scale 0 the scaled clock stands still and no step time builds up, but frames, frame hooks and
// unscaled waits go on.
void Engine::SetTimeScale(float scale) {
  ENGINE_CHECK(scale >= 0 && std::isfinite(scale), "Engine::SetTimeScale: the time scale must be 0 or more");
  S().timeScale = scale;
}
float Engine::TimeScale() { return S().timeScale; }
void Engine::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Engine::TargetFrameRate() { return S().targetFrameRate; }
void Engine::SetMaxStepsPerFrame(int steps) {
  ENGINE_CHECK(steps >= 1, "Engine::SetMaxStepsPerFrame: a frame must be allowed one step at least");
  S().maxStepsPerFrame = steps;
}

float Engine::DeltaTime() { return S().inStep ? S().fixedDelta : S().deltaTime; }
float Engine::UnscaledDeltaTime() { return S().inStep ? S().fixedDelta : S().unscaledDelta; }
double Engine::Time() { return S().inStep ? S().fixedTime : S().time; }
double Engine::UnscaledTime() { return S().unscaledTime; }
float Engine::TimeSinceSceneLoad() { return static_cast<float>(S().time - S().sceneStart); }
// Follows the steady clock once RunRealTime has been used. Otherwise it is the sum of frame times,
// or the value set by hand, and a hand-set value wins over both until a reset.
double Engine::RealtimeSinceStartup() {
  auto& s = S();
  if (s.realClock && !s.realtimeManual)
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.realStart).count();
  return s.realtime;
}
void Engine::SetRealtime(double seconds) {
  S().realtimeManual = true;
  S().realtime = seconds;
}
void Engine::AdvanceRealtime(double seconds) {
  S().realtimeManual = true;
  S().realtime += seconds;
}
std::int64_t Engine::FrameCount() { return S().frameCount; }
std::int64_t Engine::FixedStepCount() { return S().stepCount; }
bool Engine::InFixedStep() { return S().inStep; }
void Engine::RestartSceneClock() { S().sceneStart = S().time; }

void Engine::Frame(float unscaledDelta) {
  ENGINE_CHECK(unscaledDelta >= 0 && std::isfinite(unscaledDelta),
               "Engine::Frame: a frame cannot last a negative time");
  auto& s = S();
  // Raised before any hook runs, so input stamped during this frame carries the number that
  // OnFrame code will compare with.
  ++s.frameCount;
  s.unscaledDelta = unscaledDelta;
  s.deltaTime = unscaledDelta * s.timeScale;
  s.unscaledTime += unscaledDelta;
  if (!s.realtimeManual) s.realtime += unscaledDelta;
  s.time += s.deltaTime;

  RunHooks(false, FramePhase::BeforeSteps);
  World::RunStarts();

  // Fixed steps from the scaled time of this frame.
  s.accumulator += s.deltaTime;
  int steps = 0;
  // A small tolerance keeps 0.1 s of 0.02 s steps at five, not four.
  while (s.accumulator + 1e-7 >= s.fixedDelta && s.fixedDelta > 0) {
    // Drops the backlog instead of carrying it into later frames. A 2 s frame owes 100 steps of
    // 0.02 s; with the limit of 50, the other 50 are discarded.
    if (steps >= s.maxStepsPerFrame) {
      s.accumulator = 0;
      break;
    }
    s.accumulator -= s.fixedDelta;
    RunStep();
    ++steps;
  }
  // The tolerance can let a step start slightly early and leave a tiny negative rest.
  if (s.accumulator < 0) s.accumulator = 0;

  World::RunEntryPoint(&Behaviour::OnFrame, "OnFrame");
  RunHooks(false, FramePhase::AfterUpdate);
  RunDelayedCalls();
  // Two passes over the routines: ordinary waits first, then the end-of-frame waits. Both come
  // before OnLateFrame, so late code sees what the routines changed.
  RunRoutines(false);
  RunRoutines(true);
  World::RunEntryPoint(&Behaviour::OnLateFrame, "OnLateFrame");
  RunHooks(false, FramePhase::EndOfFrame);
  World::ApplyPendingDestroys();
  World::Compact();
}

void Engine::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void Engine::Quit() { S().quitRequested = true; }
bool Engine::QuitRequested() { return S().quitRequested; }

// A maxFrames or maxSeconds of 0 or less means no limit. The stop conditions are tested between
// frames, so a running frame is finished. A quit request stays set until a reset, and a later call
// then runs no frames.
void Engine::RunRealTime(int maxFrames, double maxSeconds, const std::function<bool()>& stop) {
  using clock = std::chrono::steady_clock;
  auto& s = S();
  s.realClock = true;
  const auto begin = clock::now();
  auto last = begin;
  for (int frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
    if ((stop && stop()) || s.quitRequested) break;
    if (maxSeconds > 0 && std::chrono::duration<double>(clock::now() - begin).count() >= maxSeconds) break;
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    Frame(dt);
    if (s.targetFrameRate > 0) {
      // Measured from the start of the frame: at 50 fps a frame that took 5 ms sleeps about 15 ms.
      // When the time has already passed, there is no sleep and no catching up.
      auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / s.targetFrameRate));
      std::this_thread::sleep_until(next);
    }
  }
}

// Routines are destroyed before the world is cleared, so the destructors of their locals run
// before that. Reset hooks run on a copy, as one may add another.
void Engine::Reset() {
  auto& s = S();
  for (auto& r : s.routines)
    if (r.handle) r.handle.destroy();
  s.routines.clear();
  s.calls.clear();
  World::Clear();
  for (auto& h : std::vector<Hook>(s.resetHooks)) h();
  auto resetHooks = std::move(s.resetHooks);
  // This drops all step and frame hooks and restarts their ids at 1. Services must forget their
  // old ids in a reset hook, which is why that list is carried over.
  s = EngineState{};
  s.resetHooks = std::move(resetHooks);
}

int Engine::AddStepHook(Hook hook, int order) {
  int id = S().nextHookId++;
  S().hooks.push_back({id, order, FramePhase::BeforeSteps, true, std::move(hook)});
  return id;
}

int Engine::AddFrameHook(Hook hook, FramePhase phase, int order) {
  int id = S().nextHookId++;
  S().hooks.push_back({id, order, phase, false, std::move(hook)});
  return id;
}

void Engine::RemoveHook(int id) {
  auto& h = S().hooks;
  h.erase(std::remove_if(h.begin(), h.end(), [id](const auto& e) { return e.id == id; }), h.end());
}

// Returns the new length of the list, not an id for RemoveHook, which does not search this list.
int Engine::AddResetHook(Hook hook) {
  S().resetHooks.push_back(std::move(hook));
  return static_cast<int>(S().resetHooks.size());
}

// A negative delay counts as 0. A call queued in OnFrame with delay 0 runs later in the same
// frame. The method name is looked up when the call runs, so an unknown one is reported then.
void Engine::ScheduleCall(Behaviour* target, const std::string& method, float delay, TimeKind kind) {
  ENGINE_CHECK(target != nullptr, "Engine::ScheduleCall: a delayed call needs a target");
  S().calls.push_back(
      {S().nextCallId++, Handle<Behaviour>(target), target, method, Now(kind) + std::max(0.0f, delay), kind});
}

bool Engine::IsCallPending(const Behaviour* target, const std::string& method) {
  for (const auto& c : S().calls)
    if (c.key == target && c.method == method && c.target) return true;
  return false;
}

// A null method cancels every call of the target.
void Engine::CancelCalls(const Behaviour* target, const std::string* method) {
  auto& calls = S().calls;
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [&](const auto& c) { return c.key == target && (!method || c.method == *method); }),
              calls.end());
}

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine) {
  ENGINE_CHECK(owner != nullptr, "Engine::StartRoutine: a routine needs an owner", RoutineHandle());
  auto state = std::make_shared<RoutineState>();
  // From here on this function owns the coroutine, so each way out must destroy it or put it in
  // the list.
  auto handle = routine.Release();
  if (!owner || !handle || owner->IsDestroyed() || !owner->gameObject()->ActiveInHierarchy()) {
    if (handle) handle.destroy();
    state->done = true;
    return RoutineHandle(state);
  }
  RunningRoutine r{Handle<Behaviour>(owner), owner, handle, state};
  // Runs the routine up to its first wait before returning. One that ends straight away does not
  // enter the list, and its handle already reads as done.
  if (!Resume(r.handle, r.due, r.waitFrame)) {
    Finish(r);
    return RoutineHandle(state);
  }
  S().routines.push_back(std::move(r));
  return RoutineHandle(state);
}

// Marks entries but does not erase them, as this may be called from a routine while RunRoutines
// walks the list.
void Engine::StopRoutines(const Behaviour* owner) {
  for (auto& r : S().routines)
    if (r.key == owner && r.handle) Finish(r);
}

}  // namespace engine
