#pragma once
// Two behaviours that sit on car templates and arrange wheels and suspension
// objects among the children of the template's root (the parent of the
// behaviour's object; a sibling is any child of the root, a wheel a child of a
// sibling's "shift" whose name contains "Car_Wheel"). Nothing in the game
// calls them; they run when their object starts and (AutoPosition) every frame.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ObjectRef.h"

/// Hangs each wheel into a "shift" node once, at start: wheels and "shift" nodes pair by position.
class AutoSetPosition : public engine::Behaviour {
 public:
  void OnStart() override;

  /// The wheels found at start.
  std::vector<engine::Handle<engine::GameObject>> _targetWheelList;
  /// The "shift" nodes found at start.
  std::vector<engine::Handle<engine::GameObject>> _suspensionList;
};

/// Fits suspension objects to the wheels every frame: while a wheel is not finished its test
/// suspension follows it and the joint's height and depth are worked out from the test object's
/// tilt; once finished the suspension takes the test pose and the wheel hangs in it. The per-wheel
/// lists come with the template; a wheel without an entry in one of them is left alone.
class AutoPosition : public engine::Behaviour {
 public:
  void OnStart() override;
  void OnFrame() override;

  /// The computed joint heights and depths, one per wheel (at least six).
  const std::vector<float>& GetPosY() const { return _offsetYList; }
  const std::vector<float>& GetPosZ() const { return _offsetZList; }

  // Per wheel, set on the template.
  std::vector<engine::Ref<engine::GameObject>> _suspensionTestList;
  std::vector<engine::Ref<engine::GameObject>> _suspensionList;
  std::vector<engine::Ref<engine::GameObject>> _suspensionAList;
  std::vector<bool> _isAlist;
  std::vector<float> _offsetXList;
  std::vector<bool> _isFinish;
  /// The wheels found at start.
  std::vector<engine::Handle<engine::GameObject>> _targetWheelList;
  std::vector<float> _offsetYList;
  std::vector<float> _offsetZList;
};
