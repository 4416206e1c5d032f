#pragma once
// The role part of the player-state store: the role record with the garage
// cars, kept in step with the car records the server sends. Each record is
// compared with the cached car hole by hole and only the differences are
// applied; for the replies to garage requests the showroom car is told too,
// through the assembly logic.
#include <cstdint>
#include <memory>

#include "framework/core/BaseEntity.h"
#include "net/MsgFwd.h"
#include "state/CacheRecords.h"
#include "vehicle/VehicleTypes.h"

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}

class CacheUserEntity : public BaseEntity {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// The role record; the same object for the entity's whole life.
  UserData& User() { return _userData; }
  const UserData& User() const { return _userData; }

  /// The first car of the role in that garage slot, or none.
  std::shared_ptr<VehicleData> GetCarByIndex(int index) const;
  /// The first car with that instance id, or none.
  std::shared_ptr<VehicleData> GetCarByGuid(int guid) const;
  /// The car chosen for fights, or none.
  std::shared_ptr<VehicleData> GetBattleCar() const;

  /// Every car of the list, without telling the showroom cars (they are built from the data later).
  void HandleRoleCarListRspMsg(const Msg::SC_ROLE_CAR_LIST_MSG_2200& msg);
  /// The new car, told to its showroom car; then GE_CreateCar and GE_InstallComponent for its body.
  void HandleCreateRoleCarRspMsg(const Msg::SC_CREATE_ROLE_CAR_MSG_2201& msg);
  /// The changed car, told to its showroom car.
  void HandleUpdateRoleCarRspMsg(const Msg::SC_UPDATE_ROLE_CAR_MSG_2202& msg);
  void HandleChangeCarNameRspMsg(const Msg::SC_CHANGE_CAR_NAME_MSG_2206& msg);
  void HandleChangeBattleCarRspMsg(const Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207& msg);
  // The replies that only log their state.
  void HandleInstallComponentRspMsg(const Msg::SC_INSTALL_COMPONENT_MSG_2203& msg);
  void HandleUnInstallComponentRspMsg(const Msg::SC_UNINSTALL_COMPONENT_MSG_2204& msg);
  void HandleRotateComponentRspMsg(const Msg::SC_UPDATE_ANGLE_MSG_2205& msg);
  void HandleCheckComponentRspMsg(const Msg::SC_ROLE_GOODS_SEE_MSG_2303& msg);

  /// Asks the server to make the car the battle car; nothing changes until its reply.
  void SendChangeBattleCarMsg(int carGuid, int carIndex);

  /// Adds the car or brings the cached one in step with the record.
  void SyncCarData(const Msg::ROLE_CAR_INFO& carInfo, bool isNotifyModel);
  /// Brings the parts of one kind of the car in step with the record's holes of that kind.
  void SyncCarComponentData(VehicleData& car, EComponent_Type eType,
                            const google::protobuf::RepeatedPtrField<Msg::ROLE_CAR_HOLE_INFO>& holes,
                            bool isNotifyModel);
  /// Writes the car record to the log.
  static void DebugCarInfoLog(const Msg::ROLE_CAR_INFO& carInfo);

 private:
  UserData _userData;
};
