#include "battle/BattleKinds.h"

#include "battle/BattleUIView.h"
#include "battle/HolographicEffect.h"
#include "battle/StopwatchUIItem.h"
#include "framework/ui/ZmUiKinds.h"

void RegisterBattleKinds() {
  RegisterZmUIKind<BattleUIView>("BattleUIView");
  RegisterZmUIKind<StopwatchUIItem>("StopwatchUIItem");
  RegisterHolographicEffectKind();
}
