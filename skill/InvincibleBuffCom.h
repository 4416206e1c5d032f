#pragma once
// The invincible buff: a marker that target filters naming its id skip, with
// an effect object on the carrier's body while it works. The buff holds one
// effect object and ends it when it stops or leaves its skill.
#include "engine/core/Object.h"
#include "skill/EmptyBuffCom.h"

class InvincibleBuffCom : public EmptyBuffCom {
 public:
  void FixedUpdate() override;
  void OnDestroy() override;
  /// The base run, then the effect (made once, shown again on later runs).
  void ExcuteBuff() override;

  /// The effect object on the carrier's body.
  engine::Handle<engine::GameObject> effectGo;

 private:
  void DestroyEffect();
};
