#include "battle/BattleSystem.h"

#include "battle/BattleUIView.h"
#include "battle/PoisonCircleEntity.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "lobby/LobbySystem.h"
#include "net/NetSystem.h"
#include "state/CacheSystem.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/LogicSystem.h"

bool BattleSystem::CheckCampDie(int campId) const {
  for (const auto& car : _roomVehicleEntities)
    if (car && static_cast<int>(car->camp) == campId && car->m_EntityProperty && car->m_EntityProperty->Hp() > 0)
      return false;
  return true;
}

void BattleSystem::PoisonCircleComing(const Copy_Behavior& behavior) {
  if (status != Status::InGame) return;
  if (!_poisonCircleEntity) {
    _poisonCircleEntity = std::make_shared<PoisonCircleEntity>();
    AddEntity(_poisonCircleEntity);
  }
  // No augmented-reality camera: the zone takes the 3D camera.
  _poisonCircleEntity->PoisonCircleComing(behavior, nullptr);
}

void BattleSystem::GiveUpBattle() {
  _isGiveUp = true;
  if (battleType == BattleType::ChampionTagMatch || battleType == BattleType::ChampionSingleMatch) {
    if (auto net = NetSystem()) net->SendMsg(Msg::CS_END_TAG_MATCH_MSG_1410());
    return;
  }
  if (auto cache = CacheSystem()) cache->enterLobbyType = CacheSystem::EnterLobbyType::QuickMatch;
  if (auto logic = LogicSystem())
    logic->SendBattleEndMsg(false, serverBattleId, static_cast<std::int32_t>(ServerBattleType::QuickBattle));
}

void BattleSystem::EndBattle() {
  if (BattleUIView* view = GetView()) view->OnEndBattle();
  if (auto cache = CacheSystem()) cache->BlackCover();
  GameManager* gm = GMR();
  if (!gm) return;
  gm->LoadSceneAsync(ClientConstData::LobbyScene, GameManager::OnLoadSceneCompleted::FromFunction([] {
                       GameManager* manager = GameManager::Instance();
                       if (!manager) return;
                       manager->IsPause(false);
                       manager->RemoveSystem<BattleSystem>();
                       manager->AddSystem<LobbySystem>();
                     }));
}

void BattleSystem::ShowChampionResult() {
  if (_isChampionEnd) return;
  _isChampionEnd = true;
  if (BattleUIView* view = GetView()) {
    view->UpdatePlayerHp();
    view->ShowChampionMask();
  }
}
