#pragma once
// The loop. A frame first runs the start entry points that are due, then the
// fixed steps that the accumulated scaled time allows (per-step entry points,
// then the step hooks such as the physics step and its callbacks, then the
// destructions asked for during the step), then the per-frame entry points,
// the frame hooks, the delayed calls and routines, and the end-of-frame work
// (end-of-frame routines, scene loads, destructions).
//
// Tests drive it with a manual clock (Frame(dt)); the executable drives it from
// the real clock (RunRealTime).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/loop/Routine.h"

namespace engine {

/// Where a frame hook runs.
enum class FramePhase {
  BeforeSteps,  // start of the frame, before the fixed steps (input, async loads)
  AfterUpdate,  // after the per-frame entry points (layout)
  EndOfFrame,   // after delayed calls and routines, before destructions
};

class Engine {
 public:
  using Hook = std::function<void()>;

  // Settings.
  /// Length of a fixed physics step in seconds, above 0 (default 0.02).
  static void SetFixedDeltaTime(float seconds);
  static float FixedDeltaTime();
  /// Scale of game time, 0 or more (0 pauses steps, scaled clocks and scaled delays).
  static void SetTimeScale(float scale);
  static float TimeScale();
  /// Frame-rate cap in frames per second (-1: none); honoured by RunRealTime.
  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();
  /// Most fixed steps one frame may run, 1 or more (the rest of the backlog is dropped).
  static void SetMaxStepsPerFrame(int steps);

  // Clocks.
  /// Scaled seconds of this frame (inside a fixed step: the step length).
  static float DeltaTime();
  /// Unscaled seconds of this frame.
  static float UnscaledDeltaTime();
  /// Scaled seconds since start-up (inside a fixed step: the step's time).
  static double Time();
  /// Unscaled seconds since start-up.
  static double UnscaledTime();
  /// The scene clock: scaled seconds since the current scene finished loading.
  static float TimeSinceSceneLoad();
  /// Real seconds since start-up (follows the frames on the manual clock unless set).
  static double RealtimeSinceStartup();
  /// Manual clock: the real-time clock stops following frames and takes this value.
  static void SetRealtime(double seconds);
  /// Manual clock: advances the real-time clock alone.
  static void AdvanceRealtime(double seconds);
  /// Frames run so far.
  static std::int64_t FrameCount();
  /// Fixed steps run so far.
  static std::int64_t FixedStepCount();
  static bool InFixedStep();

  // Running.
  /// Runs one frame of unscaledDelta seconds (0 or more) on the manual clock.
  static void Frame(float unscaledDelta);
  /// Runs n frames of dt seconds each.
  static void Frames(int n, float dt);
  /// Asks the real-clock loop to end after the current frame (the application quits).
  static void Quit();
  static bool QuitRequested();
  /// Runs frames from the real clock at the frame-rate cap until maxFrames
  /// (<= 0: no limit) or maxSeconds (<= 0: no limit) is reached or stop() returns true.
  static void RunRealTime(int maxFrames, double maxSeconds, const std::function<bool()>& stop = {});
  /// Destroys every object and forgets every hook, call and clock (tests).
  static void Reset();
  /// Restarts the scene clock (a scene finished loading).
  static void RestartSceneClock();

  // Hooks (for engine services: physics, input, UI, resources).
  /// Runs hook in every fixed step after the per-step entry points, by ascending order.
  static int AddStepHook(Hook hook, int order = 0);
  /// Runs hook once a frame at phase, by ascending order.
  static int AddFrameHook(Hook hook, FramePhase phase, int order = 0);
  static void RemoveHook(int id);
  /// Hooks run by Reset (services drop their state).
  static int AddResetHook(Hook hook);

  // Delayed calls and routines (the behaviour front ends call these); target and owner are set.
  static void ScheduleCall(Behaviour* target, const std::string& method, float delay, TimeKind kind);
  static bool IsCallPending(const Behaviour* target, const std::string& method);
  static void CancelCalls(const Behaviour* target, const std::string* method);
  static RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
  static void StopRoutines(const Behaviour* owner);
};

}  // namespace engine
