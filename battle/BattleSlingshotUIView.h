#pragma once
// The slingshot panel: the knob the player drags, the cancel button, and the
// push bars that show the chosen force level (upper for a reverse pull, lower
// for a forward one) over a background sized to the direction's levels.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "framework/ui/BaseUIView.h"

namespace engine {
class GameObject;
}
class BattlefieldControlSystem;

class BattleSlingshotUIView : public BaseUIView {
 public:
  /// Finds the panel objects.
  void ZmInit() override;
  /// Keeps the system as the battlefield runner.
  void InitSystem(BaseSystem* system) override;

  /// Logs "limit:" and the limit, shows the first limit background bars and hides the rest.
  void InitBG(int limit);
  /// Hides every upper and lower push bar.
  void OnInitOrCancel();
  /// Shows the first |forceLevel| bars of the upper (isUP) or lower group, hiding the rest and the other group.
  void OnForceLevelChanged(int forceLevel, bool isUP);
  /// Moves the knob to the pull (x, y), held within joystickMoveRadius of its rest point.
  void AnalogStick(float x, float y);
  /// (x, y) scaled to the length joystickMoveRadius.
  engine::Vector2 CircleRestrain(float x, float y) const;

  /// The runner (not owned).
  BattlefieldControlSystem* _battlefieldControlSystem = nullptr;
  /// "Anchor/R/PushCar".
  engine::Handle<engine::GameObject> Pushbar;
  /// The children, in order, of the push bar's "Upper", "Lower" and "BG".
  std::vector<engine::Handle<engine::GameObject>> UpperPushbarSubs, LowerPushbarSubs, PushbarBGSubs;
  /// World position of "Anchor/R/SlingshotCancel" (screen pixels on the overlay canvas).
  engine::Vector2 CancelPos;
  /// Half the width of the cancel button.
  float cancelButtonRadius = 0;
  /// Half the width of "Anchor/R/SlingshotJoystickBG": how far the knob may move.
  float joystickMoveRadius = 0;
  /// The knob "Anchor/R/SlingshotJoystickBG/SlingshotJoystick".
  engine::Handle<engine::GameObject> joystick;
  float joystickRadius = 0;
  /// The knob's local position at set-up.
  engine::Vector2 joystickInitPos;
};
