/*
 * Holds the tournament state on the client and turns server replies into pages and fights.
 * PreProcess takes the tournament information, Init loads the panel, and ShowUISystem picks the
 * page that opens. Room replies meet in ShowRankInfo, which rebuilds the member list before the
 * view draws from it. Both kinds of fight pass CanStart and then StartFight, and fill in the
 * battle's championship data after the fight system has been added. Parts of a message are kept as
 * shared pointers that hold the whole message alive.
 */
#include "screens/TournamentUISystem.h"

#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"
#include "net/NetSystem.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/TournamentUIView.h"
#include "state/CacheSystem.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/LogicSystem.h"
#include "vehicle/VehicleData.h"

namespace {

constexpr const char* kClassName = "TournamentUISystem";

// A linear search; the result points into the list, so it is valid only until the list is next
// rebuilt by PutRankList.
const Msg::ROLE_CHAMPION_BATTLE_DATA* FindMember(const std::vector<Msg::ROLE_CHAMPION_BATTLE_DATA>& list, int roleId) {
  for (const auto& member : list)
    if (member.roleid() == roleId) return &member;
  return nullptr;
}

}  // namespace

void TournamentUISystem::PreProcess(const engine::Values& values) {
  const InfoPtr* msg = engine::ValueAt<InfoPtr>(values, 0);
  // The state is left untouched when the value is of another type or holds a null pointer.
  if (msg == nullptr || *msg == nullptr) {
    engine::Log::Error("TournamentUISystem: the parameter is not the tournament information");
    return;
  }
  info = *msg;
  roomData.curDegree = info->currdegree();
  // This shared pointer owns the whole message but points at the room inside it, so the room stays
  // valid even after info is replaced.
  roomData.roomInfoData = info->has_roominfo() ? RoomPtr(info, &info->roominfo()) : nullptr;
  roomData.openViewInfo = info->has_openviewinfos() ? OpenViewPtr(info, &info->openviewinfos()) : nullptr;
  // The map is made once and then emptied in place. The panel's copy of the room data shares it
  // and sees the new degrees at once, while its other fields wait for its next refresh.
  if (!roomData.degreeDic) roomData.degreeDic = std::make_shared<DegreeDic>();
  roomData.degreeDic->clear();
  for (const auto& degree : info->degreeinfos()) {
    DegreeInfo entry;
    entry.levelUpState = degree.levelupstate();
    if (degree.has_carinfo()) entry.carInfo = CarInfoPtr(info, &degree.carinfo());
    (*roomData.degreeDic)[degree.degree()] = entry;
  }
  if (roomData.roomInfoData) {
    roomData.isJoin = true;
    PutRankList();
  } else {
    roomData.isJoin = false;
  }
}

TournamentUIView* TournamentUISystem::View() const { return _tournamentUIView.Get(); }

// Without a view the failure is logged and ShowUISystem returns early, so no page is shown.
void TournamentUISystem::Init() {
  panel = DynamicLoadObject(ClientConstData::TournamentUI);
  engine::GameObject* panelGo = panel.Get();
  _tournamentUIView = panelGo ? panelGo->GetComponent<TournamentUIView>() : nullptr;
  if (TournamentUIView* view = _tournamentUIView.Get()) {
    AddView(view);
    if (auto cache = CacheSystem()) cache->PutOnUiCamera(panelGo);
  } else {
    engine::Log::Error("TournamentUISystem: no panel \"" + std::string(ClientConstData::TournamentUI) + "\"");
  }
  ShowUISystem();
}

void TournamentUISystem::OnDestroy() {
  // The car goes first: the view is reached through its handle and has to be there to remove its
  // entity from this system.
  if (TournamentUIView* view = _tournamentUIView.Get()) view->RemoveCar();
  if (engine::GameObject* go = panel.Get()) engine::GameObject::Destroy(go);
}

void TournamentUISystem::ShowUISystem() {
  GameManager* gm = GMR();
  TournamentUIView* view = _tournamentUIView.Get();
  if (!gm || !view) return;
  view->gameObject()->SetActive(true);
  view->UpdateStreetData();
  view->UpdateGoldDiamond();
  view->SetDragListener();
  if (roomData.roomInfoData) view->SetCurSurplusTime(roomData.roomInfoData->endsurplustime());
  auto cache = CacheSystem();
  // The order decides the page: an unread result comes first, then the rank page for a player back
  // from a championship match who is in a room, else the street page.
  if (roomData.openViewInfo) {
    view->ShowResultUI();
  } else if (cache && cache->enterLobbyType == CacheSystem::EnterLobbyType::ChampionMatch && roomData.isJoin) {
    // Reset so that the return from a match opens the rank page once; a later show falls through
    // to the street page.
    cache->enterLobbyType = CacheSystem::EnterLobbyType::GameStart;
    view->ShowRankUI();
  } else {
    view->ShowStreetUI();
  }
  gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback(kClassName, "");
}

void TournamentUISystem::HideUISystem() {
  GameManager* gm = GMR();
  if (!gm) return;
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback(kClassName, "");
}

// ---- the room ----------------------------------------------------------------------------------

void TournamentUISystem::EnterRankUI() {
  // Both parts are needed: a reply without a room clears roomInfoData but leaves isJoin as it was,
  // and the next press must then join anew. The page changes when the reply arrives, not here.
  if (roomData.roomInfoData && roomData.isJoin) SendMsg(Msg::CS_UPDATE_CHAMPION_ROOM_MSG_1411());
  else SendMsg(Msg::CS_JOIN_CHAMPION_MSG_1405());
}

void TournamentUISystem::HandleJoinChampionRsp(const std::shared_ptr<const Msg::SC_JOIN_CHAMPION_MSG_2405>& msg) {
  if (!msg) return;
  ShowRankInfo(msg->has_roominfo() ? RoomPtr(msg, &msg->roominfo()) : nullptr);
}

void TournamentUISystem::HandleUpdateChampionRsp(const std::shared_ptr<const Msg::SC_UPDATE_CHAMPION_ROOM_MSG_2411>& msg) {
  if (!msg) return;
  ShowRankInfo(msg->has_roominfo() ? RoomPtr(msg, &msg->roominfo()) : nullptr);
}

// The order matters: the member list and the remaining time are set first, because ShowRankUI asks
// for ranks and UpdateRankTime prints the time. SetStreetInfo comes last, since ShowRankUI has by
// then refreshed the view's copy of the room.
void TournamentUISystem::ShowRankInfo(RoomPtr room) {
  roomData.roomInfoData = std::move(room);
  TournamentUIView* view = _tournamentUIView.Get();
  if (roomData.roomInfoData) {
    roomData.isJoin = true;
    PutRankList();
    if (view) view->SetCurSurplusTime(roomData.roomInfoData->endsurplustime());
  } else {
    engine::Log::Warning("TournamentUISystem: the reply carries no room; the rank page shows none");
  }
  if (!view) return;
  view->ShowRankUI();
  view->UpdateRankTime(0);
  view->SetStreetInfo();
}

void TournamentUISystem::PutRankList() {
  _roleDatalist.clear();
  if (!roomData.roomInfoData) return;
  // Copied in the message's order, which is the ranking: entry 0 is rank 1. The view uses the same
  // index for its places and for the room's members.
  for (const auto& member : roomData.roomInfoData->championbattledatas()) _roleDatalist.push_back(member);
}

int TournamentUISystem::GetRankIndex(int roleID) const {
  for (std::size_t i = 0; i < _roleDatalist.size(); ++i)
    if (_roleDatalist[i].roleid() == roleID) return static_cast<int>(i) + 1;
  return 0;
}

int TournamentUISystem::MyRankIndex() const {
  auto cache = CacheSystem();
  // Without a cache the answer is 0, the same as for a player who is not listed.
  return cache ? GetRankIndex(cache->User.roleID) : 0;
}

// ---- the fights --------------------------------------------------------------------------------

void TournamentUISystem::EnterBattle() {
  SendMsg(Msg::CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406());
}

const Champion_Degree* TournamentUISystem::DegreeRow() const {
  const Champion_Degree* row = Champion_DegreeManager::Instance().getChampion_Degree(
      roomData.curDegree, Champion_DegreeManager::Champion_DegreeType::degree);
  if (!row)
    engine::Log::Error("TournamentUISystem: no Champion_Degree row for degree " + std::to_string(roomData.curDegree));
  return row;
}

bool TournamentUISystem::CanStart(const Champion_Degree* degree, const Msg::ROLE_CHAMPION_BATTLE_DATA* mine) const {
  auto cache = CacheSystem();
  // StartFight uses the cache, the game manager and the logic system without checking them, so it
  // may be called only after this has returned true.
  if (!cache || !GMR() || !LogicSystem() || !degree) return false;
  if (!roomData.roomInfoData) {
    engine::Log::Error("TournamentUISystem: no room to fight in");
    return false;
  }
  std::shared_ptr<VehicleData> car = cache->GetBattleCar();
  if (!car || !car->bodyData) {
    cache->ShowTips(QuickMatchUISystem::kNoCarTip);
    return false;
  }
  if (!mine) {
    engine::Log::Error("TournamentUISystem: the room does not list the player");
    return false;
  }
  return true;
}

std::shared_ptr<BattlefieldControlSystem> TournamentUISystem::StartFight(int levelId, const Msg::TARGET_CAR_INFO& enemy) {
  auto cache = CacheSystem();
  std::shared_ptr<VehicleData> enemyCar = LogicSystem()->CreateServerCar(enemy);
  // Tested before the clicks are blocked, so a refused opponent leaves the screen usable.
  if (!BattleSystem::CanFightAgainst(enemyCar)) return nullptr;
  cache->ForbidForClick(1000, 0.2f, false);
  // The values are positional: level, own car, opponent's car.
  auto added = GMR()->AddSystem<BattlefieldControlSystem>(engine::Values{levelId, cache->GetBattleCar(), enemyCar});
  runner = added;
  return added;
}

void TournamentUISystem::HandleBeginGameRsp(const std::shared_ptr<const Msg::SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406>&) {
  // Counted before the checks, so a start that is refused below counts too.
  ++tagMatchStarts;
  auto cache = CacheSystem();
  const Champion_Degree* degree = DegreeRow();
  const Msg::ROLE_CHAMPION_BATTLE_DATA* mine = cache ? FindMember(_roleDatalist, cache->User.roleID) : nullptr;
  if (!CanStart(degree, mine)) return;
  BattleSystem::ChampionBattleInfo battle;
  // The others keep their ranking order. With members 7, 12, 30 and the player as 12, the list is
  // 7, 30 and the first fight is against 7.
  for (const auto& member : _roleDatalist)
    if (member.roleid() != cache->User.roleID) battle.carList.push_back(member);
  if (battle.carList.empty()) {
    engine::Log::Error("TournamentUISystem: the room has no other member to fight");
    cache->ShowTips(kNoOpponentTip);
    return;
  }
  battle.myRoleData = *mine;
  auto added = StartFight(degree->entranceID, battle.carList.front().targetcarinfo());
  if (!added) return;
  battle.index = 0;
  battle.roomID = roomData.roomInfoData->roomid();
  battle.copyID = degree->entranceID;
  battle.roleID = battle.carList.front().roleid();
  battle.directWinCount = degree->promotionCurNeedWinCount;
  added->battleType = BattleSystem::BattleType::ChampionTagMatch;
  // The move comes last, after the opponent's role id has been read from carList, because battle
  // is empty of its list afterwards.
  added->championInfo = std::move(battle);
}

void TournamentUISystem::EnterSingleBattle(int index) {
  auto cache = CacheSystem();
  const Champion_Degree* degree = DegreeRow();
  const Msg::ROLE_CHAMPION_BATTLE_DATA* mine = cache ? FindMember(_roleDatalist, cache->User.roleID) : nullptr;
  if (!CanStart(degree, mine)) return;
  // The index counts from 0 in the member list. The view passes -1 when no place is selected, and
  // that is refused here.
  if (index < 0 || index >= static_cast<int>(_roleDatalist.size())) {
    engine::Log::Error("TournamentUISystem: no room member " + std::to_string(index));
    return;
  }
  const Msg::ROLE_CHAMPION_BATTLE_DATA target = _roleDatalist[index];
  if (target.roleid() == cache->User.roleID) {
    engine::Log::Error("TournamentUISystem: a single fight against oneself");
    return;
  }
  BattleSystem::ChampionBattleInfo battle;
  battle.myRoleData = *mine;
  // A single fight uses its own level, singleEntranceID, and leaves carList empty; the opponent is
  // known by roleID alone.
  auto added = StartFight(degree->singleEntranceID, target.targetcarinfo());
  if (!added) return;
  battle.roomID = roomData.roomInfoData->roomid();
  battle.copyID = degree->singleEntranceID;
  battle.roleID = target.roleid();
  battle.directWinCount = degree->promotionCurNeedWinCount;
  added->battleType = BattleSystem::BattleType::ChampionSingleMatch;
  added->championInfo = std::move(battle);
}

void TournamentUISystem::BackToMainUi() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->HideUISystem<TournamentUISystem>();
  gm->ShowUISystem<MainUISystem>();
}
