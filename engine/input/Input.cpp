/*
 * Turns injected mouse, touch, scroll and text input into per-frame state and listener callbacks.
 * The injection calls push records onto one queue, and the first push installs a frame hook. That
 * hook retires what belonged to the previous frame, then applies the queue in order, updating the
 * shared state before listeners hear of each record. Queries read that state directly, so they
 * change when the queue is applied, not when input is injected.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

// One record serves all four sources: id holds the mouse button or the finger id. The injection
// calls fill it by position, so the field order matters.
struct Queued {
  enum class Type { Mouse, Touch, Scroll, Text } type;
  PointerEventKind kind = PointerEventKind::Move;
  int id = 0;
  Vector2 position;
  Vector2 delta;
  std::string text;
};

struct Listener {
  int id;
  int order;
  Input::PointerListener pointer;
  Input::TextListener text;
};

struct InputState {
  std::vector<Queued> queue;
  Vector2 mouse;
  std::array<bool, 3> buttons{};
  std::array<std::int64_t, 3> downFrame{-1, -1, -1};
  std::array<std::int64_t, 3> upFrame{-1, -1, -1};
  Vector2 scroll;
  std::vector<Touch> touches;
  Vector2 lastPointer;
  std::string inputString;
  std::int64_t frameBegun = -1;
  std::vector<Listener> listeners;
  int nextListenerId = 1;
  int hookId = 0;
  bool resetHooked = false;
};

InputState& S() {
  static InputState s;
  return s;
}

void ClearState() {
  auto& s = S();
  s.queue.clear();
  s.mouse = {};
  s.buttons = {};
  s.downFrame = {-1, -1, -1};
  s.upFrame = {-1, -1, -1};
  s.scroll = {};
  s.touches.clear();
  s.lastPointer = {};
  s.inputString.clear();
  s.frameBegun = -1;
}

// Keyed by the frame number, so a second run in one frame cannot wipe input already applied.
// Finished touches are dropped here rather than on release, which leaves Ended and Canceled
// readable for the rest of the frame in which they were applied.
void BeginFrame() {
  auto& s = S();
  if (s.frameBegun == Engine::FrameCount()) return;
  s.frameBegun = Engine::FrameCount();
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) {
                                   return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                 }),
                  s.touches.end());
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  s.scroll = {};
  s.inputString.clear();
}

void NotifyPointer(const PointerEvent& e) {
  // A copy sorted by order: a listener may add or remove listeners.
  std::vector<Listener> list;
  for (const auto& l : S().listeners)
    if (l.pointer) list.push_back(l);
  // Stable, so listeners of equal order run in the order they were added. One removed during the
  // walk still gets this event.
  std::stable_sort(list.begin(), list.end(), [](const Listener& a, const Listener& b) { return a.order < b.order; });
  for (const auto& l : list) Guarded("Input listener", [&] { l.pointer(e); });
}

void NotifyText(const std::string& text) {
  std::vector<Listener> list;
  for (const auto& l : S().listeners)
    if (l.text) list.push_back(l);
  for (const auto& l : list) Guarded("Input listener", [&] { l.text(text); });
}

// Finished touches are passed over, so a finger that lifts and lands again within a frame gets a
// second entry with the same id. The pointer leads into the vector and goes stale when touches are
// added or erased.
Touch* FindTouch(int finger) {
  for (Touch& t : S().touches)
    if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void Apply(const Queued& q) {
  auto& s = S();
  PointerEvent e;
  e.kind = q.kind;
  e.position = q.position;
  switch (q.type) {
    case Queued::Type::Mouse: {
      // Injection clamps odd buttons: 5 acts as 2 and -4 as 0. The button queries return false for
      // such numbers instead.
      const int b = std::clamp(q.id, 0, 2);
      s.mouse = q.position;
      s.lastPointer = q.position;
      if (q.kind == PointerEventKind::Down) {
        s.buttons[b] = true;
        s.downFrame[b] = Engine::FrameCount();
      } else if (q.kind == PointerEventKind::Up) {
        s.buttons[b] = false;
        s.upFrame[b] = Engine::FrameCount();
      }
      e.pointerId = q.kind == PointerEventKind::Move ? -1 : -1 - b;
      e.pressed = q.kind == PointerEventKind::Move ? s.buttons[0] : s.buttons[b];
      NotifyPointer(e);
      break;
    }
    case Queued::Type::Touch: {
      e.pointerId = q.id;
      e.isTouch = true;
      Touch* t = FindTouch(q.id);
      if (q.kind == PointerEventKind::Down) {
        if (t) {
          // A second press of a finger already down reaches listeners as a move, so they do not
          // see two presses without a release between them.
          e.kind = PointerEventKind::Move;
        } else {
          Touch fresh;
          fresh.fingerId = q.id;
          fresh.position = fresh.rawPosition = q.position;
          s.touches.push_back(fresh);
          t = &s.touches.back();
        }
      }
      if (!t) return;  // a finger that is not down
      // A cancel is queued without a position, so the last known one stays and is what listeners
      // get.
      if (q.kind != PointerEventKind::Cancel) {
        // Summed over the frame: moves from 10 to 13 to 18 give 3 + 5 = 8. A fresh touch starts at
        // its own position, so its press adds 0.
        t->deltaPosition += q.position - t->position;
        t->position = q.position;
        s.lastPointer = q.position;
      }
      // A touch that lands and moves in one frame stays Began, so polling code can still see the
      // start.
      if (q.kind == PointerEventKind::Move && t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      if (q.kind == PointerEventKind::Up) t->phase = TouchPhase::Ended;
      if (q.kind == PointerEventKind::Cancel) t->phase = TouchPhase::Canceled;
      e.position = t->position;
      e.pressed = q.kind == PointerEventKind::Down || q.kind == PointerEventKind::Move;
      NotifyPointer(e);
      break;
    }
    case Queued::Type::Scroll:
      s.scroll += q.delta;
      e.kind = PointerEventKind::Scroll;
      e.pointerId = -1;
      e.pressed = s.buttons[0];
      e.scrollDelta = q.delta;
      NotifyPointer(e);
      break;
    case Queued::Type::Text:
      s.inputString += q.text;
      NotifyText(q.text);
      break;
  }
}

void FrameHook() {
  BeginFrame();
  Input::ProcessPending();
}

// Engine::Reset drops frame hooks but keeps reset hooks. The reset hook is therefore added once,
// and it zeroes hookId so that the next push installs the frame hook again.
void EnsureHook() {
  auto& s = S();
  if (!s.resetHooked) {
    s.resetHooked = true;
    Engine::AddResetHook([] {
      S().hookId = 0;
      ClearState();
    });
  }
  if (s.hookId == 0) s.hookId = Engine::AddFrameHook(FrameHook, FramePhase::BeforeSteps, -50);
}

void Push(Queued q) {
  EnsureHook();
  S().queue.push_back(std::move(q));
}

}  // namespace

void Input::MouseDown(Vector2 position, int button) {
  Push({Queued::Type::Mouse, PointerEventKind::Down, button, position, {}, {}});
}
void Input::MouseMove(Vector2 position) { Push({Queued::Type::Mouse, PointerEventKind::Move, 0, position, {}, {}}); }
void Input::MouseUp(Vector2 position, int button) {
  Push({Queued::Type::Mouse, PointerEventKind::Up, button, position, {}, {}});
}
// When one frame applies both halves, the down and up queries are true together while
// GetMouseButton is false.
void Input::Click(Vector2 position) {
  MouseDown(position);
  MouseUp(position);
}
void Input::Drag(Vector2 from, Vector2 to, int steps) {
  if (steps < 1) steps = 1;
  MouseDown(from);
  // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100, so the pointer is at the
  // end before the release.
  for (int i = 1; i <= steps; ++i) MouseMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  MouseUp(to);
}
void Input::Scroll(Vector2 position, Vector2 delta) {
  Push({Queued::Type::Scroll, PointerEventKind::Scroll, 0, position, delta, {}});
}
void Input::TouchDown(int fingerId, Vector2 position) {
  Push({Queued::Type::Touch, PointerEventKind::Down, fingerId, position, {}, {}});
}
void Input::TouchMove(int fingerId, Vector2 position) {
  Push({Queued::Type::Touch, PointerEventKind::Move, fingerId, position, {}, {}});
}
void Input::TouchUp(int fingerId, Vector2 position) {
  Push({Queued::Type::Touch, PointerEventKind::Up, fingerId, position, {}, {}});
}
void Input::TouchCancel(int fingerId) { Push({Queued::Type::Touch, PointerEventKind::Cancel, fingerId, {}, {}, {}}); }
void Input::TypeText(const std::string& utf8) {
  if (!utf8.empty()) Push({Queued::Type::Text, PointerEventKind::Move, 0, {}, {}, utf8});
}

void Input::ProcessPending() {
  auto& s = S();
  // By index, re-reading the length: a listener may inject more input.
  for (std::size_t i = 0; i < s.queue.size(); ++i) {
    // A copy, because a push from a listener can reallocate the queue.
    Queued q = s.queue[i];
    Apply(q);
  }
  s.queue.clear();
}

void Input::Reset() { ClearState(); }

Vector3 Input::MousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && S().buttons[button]; }
// Comparing frame stamps needs no clearing at the end of a frame, and the answer stays true even
// if the button is released later in the same frame.
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < 3 && S().downFrame[button] == Engine::FrameCount();
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < 3 && S().upFrame[button] == Engine::FrameCount();
}
Vector2 Input::MouseScrollDelta() { return S().scroll; }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) return {};
  return S().touches[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::Touches() { return S().touches; }
Vector2 Input::LastPointerPosition() { return S().lastPointer; }
const std::string& Input::InputString() { return S().inputString; }

// Both kinds of listener draw ids from one counter, so RemoveListener needs no kind.
int Input::AddPointerListener(PointerListener listener, int order) {
  const int id = S().nextListenerId++;
  S().listeners.push_back({id, order, std::move(listener), {}});
  return id;
}
int Input::AddTextListener(TextListener listener) {
  const int id = S().nextListenerId++;
  S().listeners.push_back({id, 0, {}, std::move(listener)});
  return id;
}
void Input::RemoveListener(int id) {
  auto& l = S().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [id](const Listener& e) { return e.id == id; }), l.end());
}

}  // namespace engine
