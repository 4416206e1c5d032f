#include "screens/TournamentUISystem.h"

#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "engine/log/Log.h"
#include "framework/core/GameManager.h"
#include "net/Messages.h"
#include "net/NetSystem.h"
#include "state/CacheSystem.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/LogicSystem.h"

void TournamentUISystem::PreProcess(const engine::Values& values) {
  const InfoPtr* msg = engine::ValueAt<InfoPtr>(values, 0);
  if (msg == nullptr || *msg == nullptr) {
    engine::Log::Error("TournamentUISystem: the parameter is not the tournament information");
    return;
  }
  info = *msg;
  room = info->has_roominfo() ? std::shared_ptr<const Msg::CHAMPION_ROOM_INFO>(info, &info->roominfo()) : nullptr;
  isJoin = room != nullptr;
}

void TournamentUISystem::HandleJoinChampionRsp(const std::shared_ptr<const Msg::SC_JOIN_CHAMPION_MSG_2405>& msg) {
  ShowRankInfo(std::shared_ptr<const Msg::CHAMPION_ROOM_INFO>(msg, &msg->roominfo()));
}

void TournamentUISystem::HandleUpdateChampionRsp(const std::shared_ptr<const Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>& msg) {
  ShowRankInfo(std::shared_ptr<const Msg::CHAMPION_ROOM_INFO>(msg, &msg->roominfo()));
}

void TournamentUISystem::EnterRankUI() {
  auto net = NetSystem();
  if (!net) return;
  if (room && isJoin) net->SendMsg(Msg::CS_UPDATE_CHAMPION_ROOM_MSG_1411());
  else net->SendMsg(Msg::CS_JOIN_CHAMPION_MSG_1405());
}

void TournamentUISystem::EnterBattle() {
  if (auto net = NetSystem()) net->SendMsg(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
}

const Champion_Degree* TournamentUISystem::DegreeRow() const {
  const Champion_Degree* row =
      room ? Champion_DegreeManager::Instance().getChampion_Degree(room->currdegree(),
                                                                   Champion_DegreeManager::Champion_DegreeType::degree)
           : nullptr;
  if (!row) engine::Log::Error("TournamentUISystem: no Champion_Degree row for the room's degree");
  return row;
}

void TournamentUISystem::HandleBeginGameRsp(const std::shared_ptr<const Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>&) {
  ++tagMatchStarts;
  GameManager* gm = GMR();
  auto cache = CacheSystem();
  auto logic = LogicSystem();
  const Champion_Degree* degree = DegreeRow();
  if (!gm || !cache || !logic || !degree) return;
  BattleSystem::ChampionBattleInfo info;
  for (const auto& member : room->championbattledatas()) {
    if (member.roleid() == cache->User.roleID) info.myRoleData = member;
    else info.carList.push_back(member);
  }
  if (info.carList.empty()) {
    engine::Log::Error("TournamentUISystem: the room has no other member to fight");
    cache->ShowTips(kNoOpponentTip);
    return;
  }
  std::shared_ptr<VehicleData> myCar = cache->GetBattleCar();
  std::shared_ptr<VehicleData> enemyCar = logic->CreateServerCar(info.carList.front().targetcarinfo());
  cache->ForbidForClick(1000, 0.2f, false);
  info.index = 0;
  info.roomID = room->roomid();
  info.copyID = degree->entranceID;
  info.roleID = info.carList.front().roleid();
  info.directWinCount = degree->promotionCurNeedWinCount;
  auto runner = gm->AddSystem<BattlefieldControlSystem>(engine::Values{degree->entranceID, myCar, enemyCar});
  if (!runner) return;
  runner->battleType = BattleSystem::BattleType::ChampionTagMatch;
  runner->championInfo = std::move(info);
}

void TournamentUISystem::EnterSingleBattle(int index) {
  GameManager* gm = GMR();
  auto cache = CacheSystem();
  auto logic = LogicSystem();
  const Champion_Degree* degree = DegreeRow();
  if (!gm || !cache || !logic || !degree) return;
  if (index < 0 || index >= room->championbattledatas_size()) {
    engine::Log::Error("TournamentUISystem: no room entry " + std::to_string(index));
    return;
  }
  const Msg::ROLE_CHAMPION_BATTLE_DATA& target = room->championbattledatas(index);
  if (target.roleid() == cache->User.roleID) {
    engine::Log::Error("TournamentUISystem: a single match against oneself");
    return;
  }
  BattleSystem::ChampionBattleInfo info;
  for (const auto& member : room->championbattledatas())
    if (member.roleid() == cache->User.roleID) info.myRoleData = member;
  info.roomID = room->roomid();
  info.copyID = degree->singleEntranceID;
  info.roleID = target.roleid();
  info.directWinCount = degree->promotionCurNeedWinCount;
  std::shared_ptr<VehicleData> myCar = cache->GetBattleCar();
  std::shared_ptr<VehicleData> enemyCar = logic->CreateServerCar(target.targetcarinfo());
  auto runner = gm->AddSystem<BattlefieldControlSystem>(engine::Values{degree->singleEntranceID, myCar, enemyCar});
  if (!runner) return;
  runner->battleType = BattleSystem::BattleType::ChampionSingleMatch;
  runner->championInfo = std::move(info);
}
