/*
 * Keeps a held flag and two latched edges per key. A press or release marks an edge; a hook early
 * in the frame publishes it to frame code, and a late step hook retires it for step code. Both
 * hooks are installed on the first use of a valid key, queries included.
 */
#include "engine/input/Keyboard.h"

#include <array>

#include "engine/loop/Engine.h"

namespace engine {
namespace {

struct Edge {
  bool pending = false;   // changed since the start of the current frame
  bool frame = false;     // visible to frame code in this frame
  bool step = false;      // waiting for a fixed step to consume it
  std::int64_t stepStamp = 0;  // fixed steps done when it happened
};

struct KeyState {
  bool held = false;
  Edge down, up;
};

struct KeyboardState {
  std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys{};
  bool hooked = false;
  bool resetHooked = false;
};

KeyboardState& S() {
  static KeyboardState s;
  return s;
}

void StartFrame() {
  for (auto& k : S().keys)
    for (Edge* e : {&k.down, &k.up}) {
      e->frame = e->pending;
      e->pending = false;
    }
}

// An edge marked with 7 steps done is cleared at the end of step 8. One marked inside step 8
// carries stamp 8, so it survives this call and shows in step 9.
void EndStep() {
  const std::int64_t now = Engine::FixedStepCount();
  for (auto& k : S().keys)
    for (Edge* e : {&k.down, &k.up})
      if (e->step && now > e->stepStamp) e->step = false;
}

void EnsureHooks() {
  auto& s = S();
  if (!s.resetHooked) {
    s.resetHooked = true;
    // The step count restarts on a reset, so old stamps must go with the keys. The engine also
    // drops both hooks, and the cleared flag lets the next key use install them again.
    Engine::AddResetHook([] {
      S().keys = {};
      S().hooked = false;
    });
  }
  if (s.hooked) return;
  s.hooked = true;
  Engine::AddFrameHook(StartFrame, FramePhase::BeforeSteps, -200);
  Engine::AddStepHook(EndStep, 1000);
}

KeyState* Key(KeyCode key) {
  const auto i = static_cast<size_t>(key);
  if (key == KeyCode::None || i >= S().keys.size()) return nullptr;
  EnsureHooks();
  return &S().keys[i];
}

void Mark(Edge& e) {
  e.pending = true;
  e.step = true;
  e.stepStamp = Engine::FixedStepCount();
}

bool Visible(const Edge& e) {
  if (Engine::InFixedStep()) return e.step && Engine::FixedStepCount() > e.stepStamp;
  return e.frame;
}

}  // namespace

bool Keyboard::GetKey(KeyCode key) {
  const KeyState* k = Key(key);
  return k && k->held;
}

bool Keyboard::GetKeyDown(KeyCode key) {
  const KeyState* k = Key(key);
  return k && Visible(k->down);
}

bool Keyboard::GetKeyUp(KeyCode key) {
  const KeyState* k = Key(key);
  return k && Visible(k->up);
}

void Keyboard::PressKey(KeyCode key) {
  KeyState* k = Key(key);
  // Repeated presses make no new edge, while a press and release between frames leaves both edges
  // set although held is false.
  if (!k || k->held) return;
  k->held = true;
  Mark(k->down);
}

void Keyboard::ReleaseKey(KeyCode key) {
  KeyState* k = Key(key);
  if (!k || !k->held) return;
  k->held = false;
  Mark(k->up);
}

void Keyboard::ReleaseAll() {
  for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i) ReleaseKey(static_cast<KeyCode>(i));
}

}  // namespace engine
