#pragma once
// The battlefield runner: the system the level script runs in. Its script
// watches the slingshot's two flags; it stops the stopwatches it created while
// the fight is not running.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/BaseSystem.h"
#include "framework/ui/BaseUIView.h"

class BattleSystem;

class BattlefieldControlSystem : public BaseSystem {
 public:
  void Init() override {}
  /// While the fight is None or End: OnEnd on every item of UIItems.
  void Update() override;
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}

  /// The slingshot launch has begun.
  bool isSlingShotFinish = false;
  /// The slingshot has ended and removed itself.
  bool isSlingShotDone = false;
  /// The running fight (not owned).
  std::weak_ptr<BattleSystem> battleSystem;
  /// The stopwatches the script had to create (scene objects, not owned).
  std::vector<engine::Handle<BaseUIItem>> UIItems;
};
