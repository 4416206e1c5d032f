#pragma once
// The one finger of the headless client: the input script and the tests press, move and lift
// through it, and it takes only what a finger on the phone could take. A point off the screen
// is refused; a press must land on the object it means (a UI object at a point of its rectangle
// where its own graphic takes the hit, an object of the 3D scene where no UI graphic covers it and
// the scene's physics ray from that point meets its collider first); a lift may happen anywhere
// on the screen, over any graphic.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

class Finger {
 public:
  enum class Touch { Press, Lift };
  /// Where a finger touches an object, or why it cannot (empty when it can).
  struct Reach {
    engine::Vector2 point;
    std::string problem;
  };

  /// Where a finger presses (or lifts over) the object: a UI object at its rectangle's centre, or
  /// where the centre is covered, the open point of the rectangle nearest to it; an object of the
  /// 3D scene where the scene's camera shows it, or else at one of its colliders. Graphics inside
  /// `ignore` (a dragged object under the finger) do not count. When no point serves, the problem
  /// of the first one tried.
  static Reach On(const engine::GameObject* go, const engine::GameObject* ignore = nullptr,
                  Touch touch = Touch::Press);
  /// Whether a finger touching the screen at `point` touches the object, by the same rules; with
  /// no object, whether it touches the 3D scene there (on the screen, no UI graphic over it),
  /// whatever the scene's ray then meets.
  static Reach At(const engine::GameObject* go, engine::Vector2 point, const engine::GameObject* ignore = nullptr,
                  Touch touch = Touch::Press);
  /// Why a finger cannot touch the point ("it lies outside the WxH screen"), or empty.
  static std::string OffScreen(engine::Vector2 point);
  /// "(x, y)", as the finger's problems name a point.
  static std::string PointText(engine::Vector2 point);

  /// A stroke: pressed at `from` now, moved toward `to` in `moves` equal steps, one a frame
  /// (Step), and lifted at `to` in the step after, so that gestures which follow the finger frame
  /// by frame see it as they would on a phone. The points are those Reach gave.
  void Press(engine::Vector2 from, engine::Vector2 to, int moves);
  /// The stroke's next frame: a move, or at its end the lift; true once lifted.
  bool Step();
  /// Lifts a stroke cut short, at its end point; nothing when the finger is up.
  void Lift();
  bool IsDown() const { return down_; }

 private:
  engine::Vector2 from_, to_;
  int moves_ = 0;
  int moved_ = 0;
  bool down_ = false;
};
