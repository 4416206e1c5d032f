#pragma once
// Pointer, touch and text input. Tests and the executable inject input; it is
// queued and applied in order at the start of the next frame (before the fixed
// steps), where the frame's queries see it and listeners (the UI event system,
// gesture recognisers) receive each event. Positions are screen pixels from the
// bottom-left corner.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;
  /// Movement since the last frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
  float pressure = 1.0f;
};

enum class PointerEventKind { Down, Move, Up, Cancel, Scroll };

/// One pointer event as listeners receive it.
struct PointerEvent {
  PointerEventKind kind = PointerEventKind::Move;
  /// -1 left, -2 right, -3 middle mouse button (Move: -1); a finger id (0 and up) for touches.
  int pointerId = -1;
  bool isTouch = false;
  /// True while the pointer is pressed (after this event).
  bool pressed = false;
  Vector2 position;
  Vector2 scrollDelta;
};

class Input {
 public:
  // Injection (queued until the next frame, or ProcessPending).
  /// Presses a mouse button (0 left, 1 right, 2 middle) at a screen point.
  static void MouseDown(Vector2 position, int button = 0);
  /// Moves the mouse.
  static void MouseMove(Vector2 position);
  /// Releases a mouse button at a screen point.
  static void MouseUp(Vector2 position, int button = 0);
  /// A left click: press and release at the point.
  static void Click(Vector2 position);
  /// Presses at from, moves in steps to to, releases there.
  static void Drag(Vector2 from, Vector2 to, int steps = 4);
  /// Turns the scroll wheel over a point (delta in lines; y up).
  static void Scroll(Vector2 position, Vector2 delta);
  /// A finger touches the screen.
  static void TouchDown(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchUp(int fingerId, Vector2 position);
  static void TouchCancel(int fingerId);
  /// Types text (UTF-8) into the focused text input; "\b" erases a character, "\n" is the return key.
  static void TypeText(const std::string& utf8);

  /// Applies the queued input now (a frame does this itself at its start).
  static void ProcessPending();
  /// Forgets all input state and queued input (listeners stay).
  static void Reset();

  // Queries.
  static Vector3 MousePosition();
  /// True while the mouse button is held.
  static bool GetMouseButton(int button);
  /// True in the frame the button went down (or up).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Scroll of this frame.
  static Vector2 MouseScrollDelta();
  static int TouchCount();
  /// The touch at index (0 .. TouchCount()-1); a default touch when out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  /// The pointer's position: the last touch while a finger is down or last moved, else the mouse.
  static Vector2 LastPointerPosition();
  /// Text typed this frame.
  static const std::string& InputString();
  static bool MousePresent() { return true; }
  static bool TouchSupported() { return true; }

  // Listeners (engine services).
  using PointerListener = std::function<void(const PointerEvent&)>;
  using TextListener = std::function<void(const std::string&)>;
  /// Adds a listener of pointer events, run by ascending order; returns its id.
  static int AddPointerListener(PointerListener listener, int order = 0);
  static int AddTextListener(TextListener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
