// Programmer errors in calls to the engine: a debug or sanitizer build stops at the check; a
// release build logs it and the call changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Check.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

// Runs a table of forbidden engine calls, each paired with the text its check must give and a
// probe that nothing changed. One loop sets up known state and makes the call; by kChecksAbort it
// then expects either the process to die with that text, or the text in a log capture and a true
// probe. This routine finishes without waiting, since the ownerless start needs only something to
// refuse.
Routine Never() { co_return; }

}  // namespace

TEST(CheckTest, MisusesAreRefusedAndChangeNothing) {
  struct Case {
    const char* line;  // the check's text
    std::function<void()> misuse;
    std::function<bool()> unchanged;  // read in a release build
  };
  // The SetParent case captures these two by reference, so it sees the objects made in its own
  // round, not the nulls they hold while the table is built.
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  // NaN has a row of its own because NaN < 0 is false: a check that looked only for negative
  // numbers would let it through.
  const Case cases[] = {
      {"Engine::SetTimeScale: the time scale must be 0 or more", [] { Engine::SetTimeScale(-1); },
       [] { return Engine::TimeScale() == 0.5f; }},
      {"Engine::SetTimeScale: the time scale must be 0 or more", [] { Engine::SetTimeScale(std::nanf("")); },
       [] { return Engine::TimeScale() == 0.5f; }},
      {"Engine::SetFixedDeltaTime: the step length must be a positive time", [] { Engine::SetFixedDeltaTime(0); },
       [] { return Engine::FixedDeltaTime() == 0.05f; }},
      {"Engine::SetMaxStepsPerFrame: a frame must be allowed one step at least",
       [] { Engine::SetMaxStepsPerFrame(0); }, [] { return true; }},
      {"Engine::Frame: a frame cannot last a negative time", [] { Engine::Frame(-1); },
       [] { return Engine::FrameCount() == 0 && Engine::UnscaledTime() == 0; }},
      {"Engine::ScheduleCall: a delayed call needs a target",
       [] { Engine::ScheduleCall(nullptr, "Go", 0, TimeKind::Scaled); },
       [] { return !Engine::IsCallPending(nullptr, "Go"); }},
      {"Engine::StartRoutine: a routine needs an owner",
       [] { EXPECT_TRUE(Engine::StartRoutine(nullptr, Never()).IsDone()); }, [] { return true; }},
      {"Transform::SetParent: an object cannot hang under itself or its own descendant",
       [&] { parent->transform().SetParent(&child->transform()); },
       [&] { return parent->Parent() == nullptr && child->Parent() == parent; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Engine::Reset();
    // The probes compare with these values, so they are set after the reset and before the misuse.
    Engine::SetTimeScale(0.5f);
    Engine::SetFixedDeltaTime(0.05f);
    parent = GameObject::Create("Parent");
    child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform());
    if constexpr (kChecksAbort) {
      // The misuse runs in a child process that dies, so this process has no changed state to
      // probe.
      EXPECT_DEATH(c.misuse(), std::string("Check failed: ") + c.line);
    } else {
      LogCapture cap;
      c.misuse();
      EXPECT_TRUE(cap.Contains(std::string("Check failed: ") + c.line));
      EXPECT_TRUE(c.unchanged());
    }
  }
  Engine::Reset();
}
