#pragma once
// The store's records as the wire's records.
#include <cstdint>
#include <string>
#include <vector>

#include "BattleProto.pb.h"
#include "PlayerStore.h"
#include "RoleCarProto.pb.h"
#include "RoleChestProto.pb.h"
#include "RoleGoodsProto.pb.h"

namespace server {

namespace msg = com::tovi::velmoran::message;

void FillGoods(const GoodsRecord& goods, msg::ROLE_GOODS_INFO& out);
/// Every hole of the car's body (the body found among goods), with the part it holds: 0 for
/// an empty hole. A car without a body lists no holes.
void FillCar(const CarRecord& car, const std::vector<GoodsRecord>& goods, msg::ROLE_CAR_INFO& out);
/// The chest as it stands at nowMs (server time): an unlocking whose end has come reads as
/// unlocked. A chest without a crown carries -1 explicitly.
void FillChest(const ChestRecord& chest, std::int64_t nowMs, msg::ROLE_CHEST_INFO& out);
void FillCrown(const CrownRecord& crown, msg::ROLE_CROWM_INFO& out);

// Another player's car (or a starter car) as an opponent sees it: templates, not goods.
struct TargetCar {
  int roleId = 0, carId = 0;
  std::string carName, roleName;
  int bodyTemplate = 0;
  BodyHoles holes;
  std::vector<MountedPart> parts;
};
/// Every hole of the body, with the part it holds (goods id 0 for an empty hole).
void FillTargetCar(const TargetCar& car, msg::TARGET_CAR_INFO& out);

}  // namespace server
