/*
 * Keeps the role's car list in step with the server's car records and, when asked, passes the
 * changes on to the car models through LogicSystem. Full records go through SyncCarData, which
 * finds or adds the car, exchanges its body and then has SyncCarComponentData match weapons,
 * assists and wheels hole by hole. Bodies and parts are made from owned items, so the item records
 * should be applied before the car records that name them; otherwise the place stays empty until a
 * later record. Replies to single part actions are only logged.
 */
#include "state/CacheUserEntity.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "framework/core/GameManager.h"
#include "net/Messages.h"
#include "net/NetSystem.h"
#include "vehicle/LogicSystem.h"

namespace {

std::string Str(std::int64_t v) { return std::to_string(v); }

void Dispatch(Global_Event id, const engine::Values& values) {
  if (GameManager* gm = Atom::GMR()) gm->DispatcherGlobalEvent(id, values);
}

template <class M>
void LogState(const char* prefix, const M& msg) {
  engine::Log::Info(prefix + Str(msg.state()) + "  errorTipsInfo:" + msg.errortipsinfo());
}

std::string HolesText(const char* title, const google::protobuf::RepeatedPtrField<Msg::ROLE_CAR_HOLE_INFO>& holes) {
  std::string line = title;
  for (const auto& hole : holes) line += "孔ID:" + Str(hole.holeid()) + " 实例ID:" + Str(hole.goodsinstanceid());
  return line;
}

}  // namespace

// Searches by garage slot, not by position in carsList. If two cars share a slot, the one received
// first is returned.
std::shared_ptr<VehicleData> CacheUserEntity::GetCarByIndex(int index) const {
  for (const auto& car : _userData.carsList)
    if (car && car->index == index) return car;
  return nullptr;
}

std::shared_ptr<VehicleData> CacheUserEntity::GetCarByGuid(int guid) const {
  for (const auto& car : _userData.carsList)
    if (car && car->guid == guid) return car;
  return nullptr;
}

// Null while no received car has the stored battle id, which can happen when the role message
// comes before the car list.
std::shared_ptr<VehicleData> CacheUserEntity::GetBattleCar() const { return GetCarByGuid(_userData.battleCarGuid); }

void CacheUserEntity::HandleRoleCarListRspMsg(const Msg::SC_ROLE_CAR_LIST_MSG_2200& msg) {
  // The list fills the data without install or uninstall calls to the models. Cars it does not
  // name are kept.
  for (const auto& car : msg.cars()) SyncCarData(car, false);
}

void CacheUserEntity::HandleCreateRoleCarRspMsg(const Msg::SC_CREATE_ROLE_CAR_MSG_2201& msg) {
  if (!msg.has_rolecarinfo()) return;  // a refused creation: nothing to apply, nothing to tell
  const Msg::ROLE_CAR_INFO& car = msg.rolecarinfo();
  // The data are brought up to date before the two events, so listeners can already find the car
  // and its body by id.
  SyncCarData(car, true);
  Dispatch(Global_Event::GE_CreateCar, {car.carinstanceid()});
  Dispatch(Global_Event::GE_InstallComponent, {car.carinstanceid(), EComponent_Type::CT_VehicleBody, car.carbodyid()});
}

void CacheUserEntity::HandleUpdateRoleCarRspMsg(const Msg::SC_UPDATE_ROLE_CAR_MSG_2202& msg) {
  if (msg.has_rolecarinfo()) SyncCarData(msg.rolecarinfo(), true);
}

void CacheUserEntity::HandleChangeCarNameRspMsg(const Msg::SC_CHANGE_CAR_NAME_MSG_2206& msg) {
  if (auto car = GetCarByGuid(msg.carinstanceid())) car->name = msg.carname();
}

void CacheUserEntity::HandleChangeBattleCarRspMsg(const Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207& msg) {
  _userData.battleCarGuid = msg.carinstanceid();
  engine::Log::Info("更改出战车消息返回 CarInstanceId:" + Str(msg.carinstanceid()));
}

void CacheUserEntity::HandleInstallComponentRspMsg(const Msg::SC_INSTALL_COMPONENT_MSG_2203& msg) {
  LogState("安装部件消息返回 state:", msg);
}
void CacheUserEntity::HandleUnInstallComponentRspMsg(const Msg::SC_UNINSTALL_COMPONENT_MSG_2204& msg) {
  LogState("卸载部件消息返回 state:", msg);
}
void CacheUserEntity::HandleRotateComponentRspMsg(const Msg::SC_UPDATE_ANGLE_MSG_2205& msg) {
  LogState("旋转部件消息返回 state:", msg);
}
void CacheUserEntity::HandleCheckComponentRspMsg(const Msg::SC_ROLE_GOODS_SEE_MSG_2303& msg) {
  LogState("查看部件消息返回 state:", msg);
}

// Only sends the request. The stored battle car changes when HandleChangeBattleCarRspMsg receives
// the reply, so GetBattleCar still gives the old car until then.
void CacheUserEntity::SendChangeBattleCarMsg(int carGuid, int carIndex) {
  Msg::CS_UPDATE_ROLE_BATTLE_CAR_MSG_1207 msg;
  msg.set_carinstanceid(carGuid);
  msg.set_cargrid(carIndex);
  SendMsg(msg);
}

void CacheUserEntity::SyncCarData(const Msg::ROLE_CAR_INFO& carInfo, bool isNotifyModel) {
  // Logged before anything is applied, so the log shows what the server sent even when an item
  // lookup below fails.
  DebugCarInfoLog(carInfo);
  std::shared_ptr<VehicleData> car = GetCarByGuid(carInfo.carinstanceid());
  if (!car) {
    car = std::make_shared<VehicleData>();
    _userData.carsList.push_back(car);
  }
  // Set before any call to the logic system, which is given this id; a newly added car could not
  // be found by it otherwise.
  car->guid = carInfo.carinstanceid();
  car->name = carInfo.carname();
  car->index = carInfo.cargrid();

  auto logic = LogicSystem();
  // -1 stands for no body. A record with body id 0 for a car without one therefore counts as
  // different, but neither inner branch runs and nothing happens.
  const std::int32_t oldBodyId = car->bodyData ? car->bodyData->guid : -1;
  // Without the logic system the body stays as it is, and the part sync below returns early too;
  // only id, name and slot are updated.
  if (logic && oldBodyId != carInfo.carbodyid()) {
    if (oldBodyId >= 1) {
      car->bodyData.reset();
      if (isNotifyModel) logic->UnInstallBody(car->guid);
    }
    if (carInfo.carbodyid() >= 1) {
      car->bodyData = logic->CreateBodyDataByItemID(carInfo.carbodyid());
      // The body stays null, so its id reads as -1 next time and the next record for this car
      // tries to create it again.
      if (!car->bodyData) {
        engine::Log::Error("车辆" + Str(car->guid) + "的车身物品" + Str(carInfo.carbodyid()) +
                           "不在背包里，车辆暂时没有车身");
      }
      if (isNotifyModel) logic->InstallBody(car->guid, car->bodyData);
    }
  }
  SyncCarComponentData(*car, EComponent_Type::CT_Weapon, carInfo.weaponholes(), isNotifyModel);
  SyncCarComponentData(*car, EComponent_Type::CT_Assist, carInfo.assitweaponholes(), isNotifyModel);
  SyncCarComponentData(*car, EComponent_Type::CT_Wheel, carInfo.wheelholes(), isNotifyModel);
}

// Matches one part type of a car to the record's holes. An empty hole list removes all parts of
// the type, but a list that merely omits a hole leaves that hole's part in place; to clear one
// hole the record must name it with an item id below 1.
void CacheUserEntity::SyncCarComponentData(VehicleData& car, EComponent_Type eType,
                                           const google::protobuf::RepeatedPtrField<Msg::ROLE_CAR_HOLE_INFO>& holes,
                                           bool isNotifyModel) {
  const std::int32_t carId = car.guid;
  if (!car.componentsDataList) car.componentsDataList.emplace();
  VehicleComponentsMap& parts = *car.componentsDataList;
  auto existing = parts.find(eType);
  // Null means the type has no entry in the map yet. The entry is made only when the first part is
  // added, so a type without parts does not gain an empty list.
  std::vector<std::shared_ptr<VehicleComponentData>>* list = existing == parts.end() ? nullptr : &existing->second;
  auto logic = LogicSystem();
  if (!logic) return;

  if (eType != EComponent_Type::CT_VehicleBody && holes.empty() && list && !list->empty()) {
    // The showroom car loses the parts with the data, or it would show (and count) parts
    // that the car no longer has.
    if (isNotifyModel) {
      // Loops over a copy, so the calls do not depend on the list staying unchanged. The parts are
      // still in the car's data during these calls, unlike in the single-hole case below, where
      // the part is erased first.
      const auto dropped = *list;
      for (const auto& part : dropped) logic->UnInstallComponent(carId, eType, part->holeID, part->guid);
    }
    list->clear();
  }

  for (const Msg::ROLE_CAR_HOLE_INFO& hole : holes) {
    std::shared_ptr<VehicleComponentData> current;
    if (list) {
      auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p->holeID == hole.holeid(); });
      if (it != list->end()) current = *it;
    }
    const std::int32_t currentId = current ? current->guid : -1;
    // If hole 3 holds item 50 and the record says 70, 50 is removed and 70 is created. If the
    // record says 0, 50 is removed and the hole stays empty. An empty hole with a record of 0 also
    // enters here (-1 against 0) but changes nothing.
    if (currentId != hole.goodsinstanceid()) {
      if (currentId >= 1) {
        list->erase(std::find(list->begin(), list->end(), current));
        if (isNotifyModel) logic->UnInstallComponent(carId, eType, hole.holeid(), current->guid);
      }
      if (hole.goodsinstanceid() < 1) continue;
      std::shared_ptr<VehicleComponentData> part =
          logic->CreateComponentDataByItemID(static_cast<ItemType>(eType), hole.goodsinstanceid(), hole.angle());
      if (!part) {
        // A later record fills the hole once the item is there.
        engine::Log::Error("车辆" + Str(carId) + "的孔" + Str(hole.holeid()) + "的部件物品" +
                           Str(hole.goodsinstanceid()) + "不在背包里，孔位暂时为空");
        continue;
      }
      // The car record names the hole; an item whose install record is stale or not yet sent
      // would otherwise put the part in another hole, and the next record for this hole would
      // add a second copy.
      if (part->holeID != hole.holeid()) {
        engine::Log::Warning("车辆" + Str(carId) + "的部件" + Str(part->guid) + "的安装孔" + Str(part->holeID) +
                             "与车辆记录的孔" + Str(hole.holeid()) + "不一致，按车辆记录");
        part->holeID = hole.holeid();
      }
      // The first part of the type creates the map entry; later holes in this loop then use the
      // same list.
      if (!list) list = &parts[eType];
      list->push_back(part);
      // Comes after the hole correction above, so the model receives the part with the hole named
      // by the car record.
      if (isNotifyModel) logic->InstallComponent(carId, part);
    } else if ((eType == EComponent_Type::CT_Weapon || eType == EComponent_Type::CT_Assist) && current &&
               current->rotation != hole.angle()) {
      // Reached when the same part is still in the hole and only its angle differs; wheels are
      // left out. The test for current is needed because an empty hole and a record id of -1 also
      // compare equal. The event goes out even when isNotifyModel is false.
      current->rotation = hole.angle();
      Dispatch(Global_Event::GE_UpdateComponentRotation,
               {carId, eType, current->holeID, current->guid, static_cast<std::int32_t>(hole.angle())});
    }
  }
  // New parts were appended in record order, so the list is sorted once after all holes are done.
  if (list) car.SortComponents(eType);
}

void CacheUserEntity::DebugCarInfoLog(const Msg::ROLE_CAR_INFO& carInfo) {
  engine::Log::Info("车的信息 实例ID:" + Str(carInfo.carinstanceid()) + "，name:" + carInfo.carname() +
                    ", index:" + Str(carInfo.cargrid()) + ",bodyID:" + Str(carInfo.carbodyid()) + ",");
  engine::Log::Info(HolesText("武器: ", carInfo.weaponholes()));
  engine::Log::Info(HolesText("辅助: ", carInfo.assitweaponholes()));
  engine::Log::Info(HolesText("轮子: ", carInfo.wheelholes()));
}
