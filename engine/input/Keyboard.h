#pragma once
// Keyboard keys: held state and the edges (went down, went up).
//
// Edges are latched so that neither frame code nor step code misses one or sees
// it twice: per-frame code (outside a fixed step) sees an edge during the frame
// after the key changed; per-step code sees it from the first fixed step after
// the change until the end of that step (the keyboard's step hook, order 1000,
// runs after the physics step and its callbacks). A frame without a step keeps
// the edge for the next frame's step; a frame with two steps shows it in the first.
#include <cstdint>

namespace engine {

enum class KeyCode : std::uint8_t {
  None,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Tab, Backspace,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Count
};

class Keyboard {
 public:
  /// True while the key is held.
  static bool GetKey(KeyCode key);
  /// True when the key went down (see the latching rules above).
  static bool GetKeyDown(KeyCode key);
  /// True when the key went up (see the latching rules above).
  static bool GetKeyUp(KeyCode key);

  // Injection (the platform and tests).
  /// The key goes down (nothing when it is already held).
  static void PressKey(KeyCode key);
  /// The key goes up (nothing when it is not held).
  static void ReleaseKey(KeyCode key);
  /// Releases every held key.
  static void ReleaseAll();
};

}  // namespace engine
