#include "battle/BattlefieldControlSystem.h"

#include "battle/BattleSystem.h"

void BattlefieldControlSystem::Update() {
  auto battle = battleSystem.lock();
  if (!battle || (battle->status != BattleSystem::Status::None && battle->status != BattleSystem::Status::End)) return;
  for (std::size_t i = 0; i < UIItems.size(); ++i)
    if (BaseUIItem* item = UIItems[i].Get()) item->OnEnd();
}
