/*
 * Runs one fight from placing the cars to the hand-over to the lobby or to the next tournament
 * opponent. CreatePlayers fills _roomVehicleEntities, and the start, end and win checks walk that
 * list. The fight reports its outcome and the reply decides what follows: ShowGameResult handles
 * it for a quick fight, HandleChampionEndRsp for a tournament, where it may lead to
 * StartNextBattle. The flags resultSent_, _isGiveUp and championReportOutstanding_ tell the reply
 * handlers what is awaited, so each is set before its message goes out.
 */
#include "battle/BattleSystem.h"

#include <algorithm>
#include <random>

#include "battle/BattleCameraEntity.h"
#include "battle/BattleUIView.h"
#include "battle/BattlefieldControlSystem.h"
#include "battle/PoisonCircleEntity.h"
#include "devtools/TestPrintPos.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "framework/core/UtilsSystem.h"
#include "framework/ui/BaseUIView.h"
#include "lobby/LobbySystem.h"
#include "net/NetSystem.h"
#include "state/CacheSystem.h"
#include "tables/level/LevelTables.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/EntityProperty.h"
#include "vehicle/LogicAssemblyEntity.h"
#include "vehicle/LogicSystem.h"

namespace {

// A car without a property object counts as having 0 hit points, so the queries below treat it as
// out of the fight.
std::int32_t HpOf(const RoomVehicleEntity& car) { return car.m_EntityProperty ? car.m_EntityProperty->Hp() : 0; }

}  // namespace

void BattleSystem::Init() {
  // A preset bornSeed makes the start positions repeatable, since GetBornCoordinate derives its
  // draws from seed_.
  seed_ = bornSeed ? *bornSeed : std::random_device()();
  if (GameManager* gm = GMR()) gm->PlayMusic(30030);
  if (engine::GameObject* panel = DynamicLoadObject(ClientConstData::BattleUI, nullptr, std::nullopt, true)) {
    _battleUiView = panel->GetComponent<BattleUIView>();
    if (BattleUIView* view = _battleUiView.Get()) AddView(view);
  }
  // _isInAR must hold its final value by now: it decides whether a battle camera is created and
  // whether the panel's canvas is bound to the UI camera.
  if (!_isInAR) {
    if (BattleUIView* view = _battleUiView.Get())
      if (auto* canvas = view->gameObject()->GetComponent<engine::Canvas>())
        if (auto cache = CacheSystem()) canvas->worldCamera = cache->CameraUi();
    battleCameraEntity = std::make_shared<BattleCameraEntity>();
    AddEntity(battleCameraEntity);
  }
  _roomVehicleEntities.clear();
}

void BattleSystem::OnDestroy() {
  if (battleCameraEntity) RemoveEntity(battleCameraEntity);
  // The cars' objects go with the scene; the player's parts are the bag items' own, so what the
  // fight merged into them goes back now. Hit points stay: the end of a tag-match fight still
  // reads who is out.
  for (const auto& car : _roomVehicleEntities)
    if (car) car->GiveBackParts();
}

void BattleSystem::PreProcess(const engine::Values& values) {
  // An argument that ValueAt does not find leaves its member as it was; a null parent is skipped
  // as well, because its position is read here.
  if (const bool* ar = engine::ValueAt<bool>(values, 0)) _isInAR = *ar;
  if (engine::Transform* const* parent = engine::ValueAt<engine::Transform*>(values, 1); parent && *parent) {
    m_playerParentTrans = (*parent)->gameObject();
    m_battlefieldCenterPos = (*parent)->Position();
  }
  if (engine::Camera* const* camera = engine::ValueAt<engine::Camera*>(values, 2)) m_ARCamera = *camera;
}

// ---- fight flow ------------------------------------------------------------------------------

void BattleSystem::CreatePlayers(const std::vector<std::string>& myCampBornPoll,
                                 const std::vector<std::string>& enemyCampBornPoll,
                                 const std::shared_ptr<VehicleData>& myCar, const std::shared_ptr<VehicleData>& enemyCar,
                                 bool isKinematic, bool useYPos) {
  // Checked before any car exists, so a refusal adds nothing to the list and goes straight back to
  // the lobby.
  if (!CanFightAgainst(enemyCar)) {
    EndBattle();
    return;
  }
  // Builds one side's car. The fields are filled before AddEntity, so whatever the framework runs
  // on adding finds them set. Null data gives guid 0.
  auto make = [&](std::int32_t udid, RoomVehicleEntity::CampType camp, const std::shared_ptr<VehicleData>& data,
                  const std::vector<std::string>& pools) {
    auto car = std::make_shared<RoomVehicleEntity>();
    car->udid = udid;
    car->camp = camp;
    car->m_VehicleType = VehicleEntity::Vehicle_Type::VT_Room;
    car->guid = data ? data->guid : 0;
    car->carData = data;
    car->isKinematic = isKinematic;
    // A side without a pool stands at the zero point, as a pool without rows does.
    car->bornPos = pools.empty() ? engine::Vector3() : GetBornPos(pools[0], useYPos);
    car->m_createParentTrans = m_playerParentTrans;
    car->m_battlefieldCenterPos = m_battlefieldCenterPos;
    AddEntity(car);
    _roomVehicleEntities.push_back(car);
    return car;
  };
  _myVehicleEntity = make(0, RoomVehicleEntity::CampType::Me, myCar, myCampBornPoll);
  make(1, RoomVehicleEntity::CampType::Enemy, enemyCar, enemyCampBornPoll);
  if (BattleUIView* view = GetView()) view->InitCarData(enemyCar ? enemyCar->roleName : std::string());
}

engine::Vector3 BattleSystem::GetBornPos(const std::string& copyBornPositionPoolId, bool isUseYPos) {
  engine::Vector3 pos = GetBornCoordinate(copyBornPositionPoolId);
  if (!isUseYPos) pos.y = 0;
  return pos;
}

std::size_t BattleSystem::PickBornRow(const std::vector<int>& weights, int d) {
  // Walks the running sum of the weights and returns the first row whose sum exceeds d. Weights 2,
  // 0, 3 give sums 2, 2, 5: d 0 and 1 pick row 0, d 2 to 4 pick row 2, and the zero-weight row 1
  // is never picked. A d that no sum exceeds, as when all weights are zero, falls back to row 0.
  long long reach = 0;
  for (std::size_t k = 0; k < weights.size(); ++k) {
    reach += weights[k];
    if (d < reach) return k;
  }
  return 0;
}

engine::Vector3 BattleSystem::GetBornCoordinate(const std::string& copyBornPositionPoolId) {
  const auto rows = Copy_BornPositionPoolManager::Instance().getCopy_BornPositionPoolList(
      copyBornPositionPoolId, Copy_BornPositionPoolManager::Copy_BornPositionPoolType::poolID);
  if (rows.empty()) return {};
  std::vector<int> weights;
  long long sum = 0;
  for (const Copy_BornPositionPool* row : rows) {
    weights.push_back(row->weight);
    sum += row->weight;
  }
  int d = 0;
  if (sum > 0) {
    // Every draw builds its own generator, and the counter moves the seed on by 7919 each time.
    // The same seed_ with the same order of draws therefore gives the same rows again, so
    // reordering the CreatePlayers calls changes the positions.
    std::mt19937 random(seed_ + 7919u * bornDraws_++);
    // The range is inclusive, hence the - 1: a sum of 5 draws 0 to 4. A sum beyond the int range
    // is capped so that the bound still fits.
    d = std::uniform_int_distribution<int>(0, static_cast<int>(std::min<long long>(sum, 0x7fffffff) - 1))(random);
  }
  const Copy_BornPositionPool* row = rows[PickBornRow(weights, d)];
  engine::Vector3 pos;
  if (!UtilsSystem::GetPosFromStr(std::string(row->bornCoordinate), pos)) {
    engine::Log::Error("Copy_BornPositionPool ID:" + std::to_string(row->id) + " BornCoordinate配置错误！");
    return {};
  }
  return pos;
}

void BattleSystem::PreBattleStart() {
  for (std::size_t i = 0; i < _roomVehicleEntities.size(); ++i) _roomVehicleEntities[i]->PreBattleStart();
}

void BattleSystem::BattleStart() {
  // Set before the cars are told, so that code they run already sees a fight in progress;
  // PoisonCircleComing refuses in any other state.
  status = Status::InGame;
  for (std::size_t i = 0; i < _roomVehicleEntities.size(); ++i) _roomVehicleEntities[i]->BattleStart();
  if (battleType == BattleType::ChampionSingleMatch)
    if (BattleUIView* view = GetView()) view->ShowSingleChampionMedal();
}

void BattleSystem::PoisonCircleComing(const Copy_Behavior& behavior) {
  // Outside InGame the call is dropped, not kept for later. The zone entity is made on the first
  // accepted call and reused, so later behaviours go to the same one.
  if (status != Status::InGame) return;
  if (!_poisonCircleEntity) {
    _poisonCircleEntity = std::make_shared<PoisonCircleEntity>();
    AddEntity(_poisonCircleEntity);
  }
  // Without augmented reality the zone takes the 3D camera.
  _poisonCircleEntity->PoisonCircleComing(behavior, _isInAR ? m_ARCamera.Get() : nullptr);
}

void BattleSystem::SendGameResult() {
  status = Status::End;
  // The fight reports once: a script that reaches its result twice sends nothing more.
  if (resultSent_) return;
  // ShowGameResult accepts a reply to a finished fight only with this flag set, so it goes up
  // before the message.
  resultSent_ = true;
  // The camera's next update runs in the frame step; that update sets the flag again.
  if (!_isInAR && battleCameraEntity) battleCameraEntity->isUesdFixedUpdate = false;
  if (BattleUIView* view = GetView()) view->UpdatePlayerHp();
  // Won means that no enemy car has hit points left; a fight that stops with the enemy still
  // standing counts as lost.
  _isWin = CheckCampDie(RoomVehicleEntity::CampType::Enemy);
  SendBattleEndMsg(_isWin, battleType);
}

void BattleSystem::ConfigUi(bool setActive, int uiId, const std::vector<int>* otherUiIds) {
  if (BattleUIView* view = GetViewById(uiId)) view->gameObject()->SetActive(setActive);
  if (!otherUiIds) return;
  for (int id : *otherUiIds)
    if (BattleUIView* other = GetViewById(id)) other->gameObject()->SetActive(false);
}

void BattleSystem::ConfigUiObject(bool setActive, int uiId, const std::string& path) {
  BattleUIView* view = GetViewById(uiId);
  if (!view) return;
  if (engine::Transform* child = view->transform().Find(path)) child->gameObject()->SetActive(setActive);
  else engine::Log::Error("ConfigUiObject: no object at \"" + path + "\"");
}

BattleUIView* BattleSystem::GetViewById(int id) {
  if (id == 1) return GetView();
  engine::Log::Error("错误，不能找到界面Id为" + std::to_string(id) + "的界面！");
  return nullptr;
}

// ---- queries -----------------------------------------------------------------------------------

bool BattleSystem::CheckGameProcess() const {
  // True means the fight is over: one side has no car with at least 1 hit point. Cars at 300 and 0
  // give counts 1 and 0, so the result is true; an empty list gives true as well.
  int mine = 0, others = 0;
  for (const auto& car : _roomVehicleEntities) {
    if (HpOf(*car) < 1) continue;
    if (car->camp == RoomVehicleEntity::CampType::Me) ++mine;
    else ++others;
  }
  return mine == 0 || others == 0;
}

bool BattleSystem::CheckCampDie(int campId) const {
  // A camp without any car counts as beaten, so the answer means something only after
  // CreatePlayers has filled the list.
  for (const auto& car : _roomVehicleEntities)
    if (static_cast<int>(car->camp) == campId && HpOf(*car) > 0) return false;
  return true;
}

std::vector<std::shared_ptr<RoomVehicleEntity>> BattleSystem::GetCamp(RoomVehicleEntity::CampType camp) const {
  std::vector<std::shared_ptr<RoomVehicleEntity>> out;
  for (const auto& car : _roomVehicleEntities)
    if (car && car->camp == camp) out.push_back(car);
  return out;
}

// ---- result and return -------------------------------------------------------------------------------

void BattleSystem::SendBattleEndMsg(bool isWin, BattleType type) {
  auto cache = CacheSystem();
  // A single tournament match reports at once with its own message, while its cars get BattleEnd
  // 0.3 seconds later. isWin is not passed on, since SendChampionEndMsg works the outcome out
  // afresh.
  if (type == BattleType::ChampionSingleMatch) {
    if (cache) cache->enterLobbyType = CacheSystem::EnterLobbyType::ChampionMatch;
    Invoke(VoidDelegate(this, &BattleSystem::BattleEndCarEntitySetting), 0.3f);
    SendChampionEndMsg();
    return;
  }
  if (cache) cache->enterLobbyType = CacheSystem::EnterLobbyType::QuickMatch;
  if (auto logic = LogicSystem()) logic->SendBattleEndMsg(isWin, serverBattleId, 1);
}

void BattleSystem::ShowGameResult(const std::shared_ptr<const Msg::SC_BATTLE_RESULT_MSG_2402>& msg) {
  // Only the reply to this quick fight's result (or give-up) ends it, and only once: another would
  // put the result panel over a fight still running, or play the end again. A tournament fight
  // reports and leaves through its own replies.
  if (battleType != BattleType::QuickBattle || (!resultSent_ && !_isGiveUp) || gameResult) {
    engine::Log::Warning("ShowGameResult: no fight result waits for a reply; the reply is dropped");
    return;
  }
  // Stored first, since a kept reply is what makes the check above refuse a second one.
  gameResult = msg;
  if (_isGiveUp) {
    EndBattle();
    return;
  }
  Invoke(VoidDelegate(this, &BattleSystem::BattleEndCarEntitySetting), 0);
  // A win shows only if the reply carries check state 1 and the local outcome was a win; a null
  // reply or any other state shows a defeat.
  if (BattleUIView* view = GetView()) view->ShowBattleResult(msg && msg->checkstate() == 1 ? _isWin : false);
}

void BattleSystem::BattleEndCarEntitySetting() {
  for (std::size_t i = 0; i < _roomVehicleEntities.size(); ++i) _roomVehicleEntities[i]->BattleEnd();
}

void BattleSystem::GiveUpBattle() {
  // Raised before the message goes out, because both reply handlers test it: ShowGameResult then
  // leaves without a result panel, and HandleChampionExitRsp accepts its reply.
  _isGiveUp = true;
  if (battleType == BattleType::QuickBattle) SendBattleEndMsg(false, BattleType::QuickBattle);
  else SendChampionExitMsg();
}

void BattleSystem::EndBattle() {
  if (BattleUIView* view = GetView()) view->OnEndBattle();
  if (auto cache = CacheSystem()) cache->BlackCover();
  if (GameManager* gm = GMR())
    gm->LoadSceneAsync(ClientConstData::LobbyScene, GameManager::OnLoadSceneCompleted(this, &BattleSystem::OnLobbyLoaded));
  WriteTestPositions();
}

void BattleSystem::OnLobbyLoaded() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->IsPause(false);
  // The runner's slot goes first, so the lobby takes back the slot it gave the battle and the
  // next fight's runner and battle tick in the same order as this one's: the same fight again.
  gm->RemoveSystem<BattlefieldControlSystem>();
  gm->RemoveSystem<BattleSystem>();
  gm->AddSystem<LobbySystem>();
}

void BattleSystem::WriteTestPositions() {
  for (const auto& car : _roomVehicleEntities) {
    BodyView* view = car->bodyView.Get();
    if (!view) continue;
    if (TestPrintPos* logger = view->gameObject()->GetComponent<TestPrintPos>()) logger->CreateOrOPenFile();
  }
}

void BattleSystem::OnChestAdd(std::int32_t chestTemplateId) {
  // Replaces the QuickMatch entry that SendBattleEndMsg stored, which works only if the reward
  // arrives after the result was sent.
  if (auto cache = CacheSystem()) cache->enterLobbyType = CacheSystem::EnterLobbyType::QuickMatchWinReward;
  if (BattleUIView* view = GetView()) view->OnChestAdd(chestTemplateId);
}

void BattleSystem::OnCrownAdd(std::int32_t crownTemplateId) {
  if (auto cache = CacheSystem()) cache->enterLobbyType = CacheSystem::EnterLobbyType::QuickMatchWinReward;
  if (BattleUIView* view = GetView()) view->OnCrownAdd(crownTemplateId);
}

void BattleSystem::OnShowWinChestCount(std::int32_t count) {
  winChestCount = count;
  if (BattleUIView* view = GetView()) view->OnShowWinChestCount(count);
}

void BattleSystem::OnShowWinCrownCount(std::int32_t count) {
  winCrownCount = count;
  if (BattleUIView* view = GetView()) view->OnShowWinCrownCount(count);
}

// ---- tournament -----------------------------------------------------------------------------------

void BattleSystem::ShowChampionResult() {
  // Further calls are ignored until HandleChampionEndRsp clears the flag, which keeps one fight
  // from raising the chain index twice.
  if (_isChampionEnd) return;
  _isChampionEnd = true;
  if (BattleUIView* view = GetView()) {
    view->UpdatePlayerHp();
    view->ShowChampionMask();
  }
  // The index goes up before the report, which looks the finished fight up at index - 1. The
  // callback holds Self, so the object outlives the delay even if the system is removed meanwhile.
  Invoke(VoidDelegate::FromFunction([self = Self()] {
           self->BattleEndCarEntitySetting();
           ++self->championInfo.index;
           self->SendChampionEndMsg();
         }),
         0.3f);
}

void BattleSystem::ShowChampionInfo() {
  if (BattleUIView* view = GetView()) view->ShowChampionInfo();
}

void BattleSystem::SendChampionEndMsg() {
  engine::Log::Info("CS_CHAMPION_BATTLE_RESULT_MSG_1409");
  Msg::CS_CHAMPION_BATTLE_RESULT_MSG_1409 msg;
  msg.set_battleid(serverBattleId);
  msg.set_roomid(championInfo.roomID);
  msg.set_championbattletype(battleType == BattleType::ChampionSingleMatch ? 1 : 2);
  const bool win = CheckCampDie(RoomVehicleEntity::CampType::Enemy);
  msg.set_winstate(win ? 1 : 0);
  if (battleType == BattleType::ChampionTagMatch) {
    const auto& list = championInfo.carList;
    // With a list of three, index is 1 after the first fight: fought is 0 and 1 >= 3 is false, so
    // the chain goes on. After the third it is 3, fought is 2 and isFinal becomes true.
    const std::int32_t fought = championInfo.index - 1;
    championInfo.isFinal = championInfo.index >= static_cast<std::int32_t>(list.size());
    if (fought >= 0 && fought < static_cast<std::int32_t>(list.size())) {
      msg.set_targetid(list[static_cast<std::size_t>(fought)].roleid());
    } else {
      // A chain whose opponent list does not hold this fight reports the opponent it was given.
      engine::Log::Error("SendChampionEndMsg: fight " + std::to_string(fought) + " is not in the opponent list of " +
                         std::to_string(list.size()));
      msg.set_targetid(championInfo.roleID);
    }
    if (win) ++championInfo.winCount;
  } else {
    championInfo.isFinal = true;
    msg.set_targetid(championInfo.roleID);
  }
  msg.set_tagmatchendstate(championInfo.isFinal ? 1 : 0);
  // Set before sending, so that a reply handled at once is not dropped by HandleChampionEndRsp.
  championReportOutstanding_ = true;
  SendMsg(msg);
}

void BattleSystem::HandleChampionEndRsp(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>& msg) {
  // A reply nobody waits for (a quick fight, a repeat, the next fight of the chain) would end
  // or strand the fight that is running.
  if (!championReportOutstanding_) {
    engine::Log::Warning("HandleChampionEndRsp: no tournament result waits for a reply; the reply is dropped");
    return;
  }
  championReportOutstanding_ = false;
  championEnd = msg;
  _isChampionEnd = false;
  auto cache = CacheSystem();
  BattleUIView* view = GetView();
  if (!msg || msg->checkstate() != 1) {
    if (cache) cache->enterLobbyType = CacheSystem::EnterLobbyType::ChampionMatch;
    if (view) view->ShowInterruptInfo();
    engine::Log::Error("锦标赛战斗验证未通过！！！");
  } else if (championInfo.isFinal) {
    if (cache) cache->enterLobbyType = CacheSystem::EnterLobbyType::ChampionMatch;
    if (view) view->ShowChampionResult(CheckCampDie(RoomVehicleEntity::CampType::Enemy), msg->addbadgecount());
  } else if (!msg->roomendflag()) {
    // A room that has ended takes no further fight: the tip's button leads back to the lobby.
    EndChampionTinyBattle();
  }
  // Kept apart from the branches above, so a final fight in an ended room gets the notice too. It
  // cannot follow EndChampionTinyBattle, which runs only with the flag clear.
  if (msg && msg->roomendflag()) {
    if (cache) cache->enterLobbyType = CacheSystem::EnterLobbyType::ChampionMatch;
    if (view) view->ShowInterruptInfo();
  }
}

// No scene is loaded here: both fight systems are taken out, the panel shows the interim result,
// and 1.5 seconds later StartNextBattle adds a new runner.
void BattleSystem::EndChampionTinyBattle() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->IsPause(false);
  auto self = Self();  // the removed fight runs the hand-over
  gm->RemoveSystem<BattleSystem>();
  gm->RemoveSystem<BattlefieldControlSystem>();
  WriteTestPositions();
  if (BattleUIView* view = GetView()) view->ShowChampionSingleResult();
  Invoke(VoidDelegate::FromFunction([self] { self->StartNextBattle(); }), 1.5f);
}

void BattleSystem::StartNextBattle() {
  if (BattleUIView* view = GetView()) view->OnEndBattle();
  GameManager* gm = GMR();
  auto cache = CacheSystem();
  auto logic = LogicSystem();
  const auto& list = championInfo.carList;
  // ShowChampionResult has already raised the index, so it points at the next opponent: after the
  // first fight it is 1, the second entry.
  const std::int32_t next = championInfo.index;
  if (!gm || !cache || !logic || next < 0 || next >= static_cast<std::int32_t>(list.size())) {
    engine::Log::Error("StartNextBattle: no opponent " + std::to_string(next) + " of " + std::to_string(list.size()));
    LeaveChain();
    return;
  }
  const Msg::ROLE_CHAMPION_BATTLE_DATA& enemy = list[static_cast<std::size_t>(next)];
  std::shared_ptr<VehicleData> myCar = cache->GetBattleCar();
  std::shared_ptr<VehicleData> enemyCar = logic->CreateServerCar(enemy.targetcarinfo());
  if (!CanFightAgainst(enemyCar)) {
    LeaveChain();
    return;
  }
  auto runner = gm->AddSystem<BattlefieldControlSystem>(engine::Values{championInfo.copyID, myCar, enemyCar});
  if (!runner) return;
  // Filled only after AddSystem returns, so code the runner executes while being added cannot rely
  // on battleType or championInfo. isFinal is not carried over, because each report works it out
  // again.
  runner->battleType = battleType;
  ChampionBattleInfo& info = runner->championInfo;
  info.index = championInfo.index;
  info.roomID = championInfo.roomID;
  info.copyID = championInfo.copyID;
  info.carList = championInfo.carList;
  info.roleID = enemy.roleid();
  info.directWinCount = championInfo.directWinCount;
  info.winCount = championInfo.winCount;
  info.myRoleData = championInfo.myRoleData;
}

void BattleSystem::LeaveChain() {
  // Both fight systems are gone already: the lobby comes back through this one, which the
  // callback keeps alive, and asks for the tournament again.
  GameManager* gm = GMR();
  if (auto cache = CacheSystem()) {
    cache->enterLobbyType = CacheSystem::EnterLobbyType::ChampionMatch;
    cache->BlackCover();
  }
  if (!gm) return;
  gm->LoadSceneAsync(ClientConstData::LobbyScene,
                     GameManager::OnLoadSceneCompleted::FromFunction([self = Self()] { self->OnLobbyLoaded(); }));
}

// Needs car data, body data and a body entry for its id, tested in that order because each test
// reads through the one before. On refusal it shows a tip and leaves the exit to the caller:
// CreatePlayers ends the battle, StartNextBattle leaves the chain.
bool BattleSystem::CanFightAgainst(const std::shared_ptr<VehicleData>& enemyCar) {
  if (enemyCar && enemyCar->bodyData && LogicAssemblyEntity::GetCarBodyLib(enemyCar->bodyData->componentID))
    return true;
  engine::Log::Error("BattleSystem: the opponent's car has no body (body id " +
                     std::to_string(enemyCar && enemyCar->bodyData ? enemyCar->bodyData->componentID : 0) +
                     "); no fight against it");
  GameManager* gm = GMR();
  if (auto cache = gm ? gm->CacheSystem() : nullptr) cache->ShowTips(kNoEnemyCarTip);
  return false;
}

void BattleSystem::HandleChampionExitRsp(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410>&) {
  // Only a tournament fight given up leaves on this reply; any other fight would go without its result.
  if (!_isGiveUp || battleType == BattleType::QuickBattle) {
    engine::Log::Warning("HandleChampionExitRsp: no tournament fight was given up; the reply is dropped");
    return;
  }
  EndBattle();
}

void BattleSystem::SendChampionExitMsg() {
  // The lobby type is stored along with the request, because the reply only triggers EndBattle,
  // which does not set it.
  if (auto cache = CacheSystem()) cache->enterLobbyType = CacheSystem::EnterLobbyType::ChampionMatch;
  SendMsg(Msg::CS_END_TAG_MATCH_MSG_1410());
}
