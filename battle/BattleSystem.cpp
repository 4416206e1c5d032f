#include "battle/BattleSystem.h"

#include <algorithm>
#include <random>

#include "battle/BattlefieldControlSystem.h"
#include "devtools/TestPrintPos.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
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
#include "vehicle/LogicSystem.h"

namespace {

std::int32_t HpOf(const RoomVehicleEntity& car) { return car.m_EntityProperty ? car.m_EntityProperty->Hp() : 0; }

engine::Vector3 Mean(const std::vector<engine::Vector3>& points) {
  engine::Vector3 sum;
  if (points.empty()) return sum;
  for (const auto& p : points) sum = sum + p;
  return sum * (1.0f / static_cast<float>(points.size()));
}

}  // namespace

void BattleSystem::Init() {
  seed_ = bornSeed ? *bornSeed : std::random_device()();
  if (GameManager* gm = GMR()) gm->PlayMusic(30030);
  _roomVehicleEntities.clear();
}

void BattleSystem::OnDestroy() { battleCameraEntity = nullptr; }

void BattleSystem::PreProcess(const engine::Values& values) {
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
}

engine::Vector3 BattleSystem::GetBornPos(const std::string& copyBornPositionPoolId, bool isUseYPos) {
  engine::Vector3 pos = GetBornCoordinate(copyBornPositionPoolId);
  if (!isUseYPos) pos.y = 0;
  return pos;
}

std::size_t BattleSystem::PickBornRow(const std::vector<int>& weights, int d) {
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
    std::mt19937 random(seed_ + 7919u * bornDraws_++);
    d = std::uniform_int_distribution<int>(0, static_cast<int>(std::min<long long>(sum, 0x7fffffff) - 1))(random);
  }
  const Copy_BornPositionPool* row = rows[PickBornRow(weights, d)];
  engine::Vector3 pos;
  if (!UtilsSystem::GetPosFromStr(row->bornCoordinate, pos)) {
    engine::Log::Error("Copy_BornPositionPool ID:" + std::to_string(row->id) + " BornCoordinate配置错误！");
    return {};
  }
  return pos;
}

void BattleSystem::PreBattleStart() {
  for (std::size_t i = 0; i < _roomVehicleEntities.size(); ++i) _roomVehicleEntities[i]->PreBattleStart();
}

void BattleSystem::BattleStart() {
  status = Status::InGame;
  for (std::size_t i = 0; i < _roomVehicleEntities.size(); ++i) _roomVehicleEntities[i]->BattleStart();
}

void BattleSystem::PoisonCircleComing(const Copy_Behavior&) {
  if (status != Status::InGame) return;
}

void BattleSystem::SendGameResult() {
  status = Status::End;
  // The fight reports once: a script that reaches its result twice sends nothing more.
  if (resultSent_) return;
  resultSent_ = true;
  _isWin = CheckCampDie(RoomVehicleEntity::CampType::Enemy);
  SendBattleEndMsg(_isWin, battleType);
}

void BattleSystem::ConfigUi(bool setActive, int uiId, const std::vector<int>* otherUiIds) {
  if (BaseUIView* view = GetViewById(uiId)) view->gameObject()->SetActive(setActive);
  if (!otherUiIds) return;
  for (int id : *otherUiIds)
    if (BaseUIView* other = GetViewById(id)) other->gameObject()->SetActive(false);
}

void BattleSystem::ConfigUiObject(bool setActive, int uiId, const std::string& path) {
  BaseUIView* view = GetViewById(uiId);
  if (!view) return;
  if (engine::Transform* child = view->transform().Find(path)) child->gameObject()->SetActive(setActive);
  else engine::Log::Error("ConfigUiObject: no object at \"" + path + "\"");
}

BaseUIView* BattleSystem::GetViewById(int id) {
  if (id == 1) return GetView();
  engine::Log::Error("错误，不能找到界面Id为" + std::to_string(id) + "的界面！");
  return nullptr;
}

BaseUIView* BattleSystem::GetView() { return _battleUiView.Get(); }

// ---- queries -----------------------------------------------------------------------------------

bool BattleSystem::CheckGameProcess() const {
  int mine = 0, others = 0;
  for (const auto& car : _roomVehicleEntities) {
    if (HpOf(*car) < 1) continue;
    if (car->camp == RoomVehicleEntity::CampType::Me) ++mine;
    else ++others;
  }
  return mine == 0 || others == 0;
}

bool BattleSystem::CheckCampDie(int campId) const {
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

std::vector<engine::Vector3> BattleSystem::BodyPositions(std::optional<RoomVehicleEntity::CampType> only,
                                                         bool exclude) const {
  std::vector<engine::Vector3> out;
  for (const auto& car : _roomVehicleEntities) {
    if (only && ((car->camp == *only) == exclude)) continue;
    if (BodyView* view = car->bodyView.Get()) out.push_back(view->transform().Position());
  }
  return out;
}

void BattleSystem::GetPlayersCenter(engine::Vector3& point) const { point = Mean(BodyPositions()); }

void BattleSystem::GetCampCenter(RoomVehicleEntity::CampType camp, engine::Vector3& point) const {
  point = Mean(BodyPositions(camp));
}

void BattleSystem::GetVector3FromAllCampCenter(engine::Vector3& point) const {
  point = Mean(BodyPositions(RoomVehicleEntity::CampType::Me)) -
          Mean(BodyPositions(RoomVehicleEntity::CampType::Me, true));
}

float BattleSystem::GetFurthestPlayersDistance() const {
  const auto points = BodyPositions();
  float best = 0;
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j) best = std::max(best, (points[i] - points[j]).Magnitude());
  return best;
}

float BattleSystem::GetFurthestDistanceFromCamp(RoomVehicleEntity::CampType camp) const {
  if (BodyPositions().size() < 2) return 0;
  const engine::Vector3 centre = Mean(BodyPositions(camp));
  float best = 0;
  for (const auto& p : BodyPositions(camp, true)) best = std::max(best, (p - centre).Magnitude());
  return best;
}

float BattleSystem::GetFurthestDistanceWithZero() const {
  const auto points = BodyPositions();
  if (points.size() < 2) return 0;
  float best = 0;
  for (const auto& p : points) best = std::max(best, p.Magnitude());
  return best;
}

// ---- result and return -------------------------------------------------------------------------------

void BattleSystem::SendBattleEndMsg(bool isWin, BattleType type) {
  auto cache = CacheSystem();
  if (type == BattleType::ChampionSingleMatch) {
    if (cache) cache->enterLobbyType = CacheSystem::EnterLobbyType::ChampionMatch;
    Invoke(VoidDelegate(this, &BattleSystem::BattleEndCarEntitySetting), 0.3f);
    return;
  }
  if (cache) cache->enterLobbyType = CacheSystem::EnterLobbyType::QuickMatch;
  if (auto logic = LogicSystem()) logic->SendBattleEndMsg(isWin, serverBattleId, 1);
}

void BattleSystem::ShowGameResult(const std::shared_ptr<const Msg::SC_BATTLE_RESULT_MSG_2402>& msg) {
  gameResult = msg;
  if (_isGiveUp) {
    EndBattle();
    return;
  }
  Invoke(VoidDelegate(this, &BattleSystem::BattleEndCarEntitySetting), 0);
}

void BattleSystem::BattleEndCarEntitySetting() {
  for (std::size_t i = 0; i < _roomVehicleEntities.size(); ++i) _roomVehicleEntities[i]->BattleEnd();
}

void BattleSystem::GiveUpBattle() {
  _isGiveUp = true;
  if (battleType == BattleType::QuickBattle) SendBattleEndMsg(false, BattleType::QuickBattle);
  else SendChampionExitMsg();
}

void BattleSystem::EndBattle() {
  if (auto cache = CacheSystem()) cache->BlackCover();
  if (GameManager* gm = GMR())
    gm->LoadSceneAsync("LobbyScene", GameManager::OnLoadSceneCompleted(this, &BattleSystem::OnLobbyLoaded));
  WriteTestPositions();
}

void BattleSystem::OnLobbyLoaded() {
  GameManager* gm = GMR();
  if (!gm) return;
  gm->IsPause(false);
  gm->RemoveSystem<BattleSystem>();
  gm->RemoveSystem<BattlefieldControlSystem>();
  gm->AddSystem<LobbySystem>();
}

void BattleSystem::WriteTestPositions() {
  for (const auto& car : _roomVehicleEntities) {
    BodyView* view = car->bodyView.Get();
    if (!view) continue;
    if (TestPrintPos* logger = view->gameObject()->GetComponent<TestPrintPos>()) logger->CreateOrOPenFile();
  }
}

void BattleSystem::OnChestAdd(std::int32_t) {
  if (auto cache = CacheSystem()) cache->enterLobbyType = CacheSystem::EnterLobbyType::QuickMatchWinReward;
}

void BattleSystem::OnCrownAdd(std::int32_t) {
  if (auto cache = CacheSystem()) cache->enterLobbyType = CacheSystem::EnterLobbyType::QuickMatchWinReward;
}

void BattleSystem::OnShowWinChestCount(std::int32_t count) { winChestCount = count; }

void BattleSystem::OnShowWinCrownCount(std::int32_t count) { winCrownCount = count; }

// ---- tournament -----------------------------------------------------------------------------------

void BattleSystem::ShowChampionResult() {
  if (_isChampionEnd) return;
  _isChampionEnd = true;
  Invoke(VoidDelegate::FromFunction([self = std::static_pointer_cast<BattleSystem>(shared_from_this())] {
           self->BattleEndCarEntitySetting();
           ++self->championInfo.index;
         }),
         0.3f);
}

void BattleSystem::ShowChampionInfo() {}

void BattleSystem::HandleChampionEndRsp(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409>& msg) {
  championEnd = msg;
}

void BattleSystem::HandleChampionExitRsp(const std::shared_ptr<const Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410>&) {
  EndBattle();
}

void BattleSystem::SendChampionExitMsg() {
  if (auto net = NetSystem()) net->SendMsg(Msg::CS_END_TAG_MATCH_MSG_1410());
}
