/*
 * Copies the server's records into the protobuf messages sent to clients. Goods, chests and crowns
 * map nearly field by field, while the two car functions join a body's list of holes with the
 * parts mounted in them. Holes are appended to the message's lists, so a message that already
 * holds some would get them twice.
 */
#include "WireRecords.h"

namespace server {

void FillGoods(const GoodsRecord& g, msg::ROLE_GOODS_INFO& out) {
  out.set_id(g.id);
  out.set_goodstype(g.goodsType);
  out.set_goodsid(g.goodsId);
  out.set_goodsnum(g.goodsNum);
  out.set_vaildtime(g.validTime);
  // The range test relies on the part types being numbered without gaps from kBody to kWheel;
  // other goods leave the install info unset.
  if (g.goodsType >= kBody && g.goodsType <= kWheel) {
    out.mutable_componentinstallinfo()->set_installcarid(g.installCarId);
    out.mutable_componentinstallinfo()->set_installholeid(g.installHoleId);
  }
  if (g.goodsType == kBody) {
    msg::CAR_BODY_HOLE_INFO* holes = out.mutable_carbodyholeinfo();
    for (int h : g.holes.weapon) holes->add_weaponholes(h);
    for (int h : g.holes.assist) holes->add_assitweaponholes(h);
    for (int h : g.holes.wheel) holes->add_wheelholes(h);
  }
  out.set_newstate(g.newState);
  out.set_createtime(g.createTime);
}

// The car stores only its filled holes, so the full list of holes comes from its body, looked up
// in goods by instance id.
void FillCar(const CarRecord& car, const std::vector<GoodsRecord>& goods, msg::ROLE_CAR_INFO& out) {
  out.set_carinstanceid(car.carInstanceId);
  out.set_carname(car.name);
  out.set_cargrid(car.grid);
  out.set_carbodyid(car.bodyGoodsId);
  const GoodsRecord* body = nullptr;
  for (const GoodsRecord& g : goods) {
    // An id of 0 or less means no body and must not match a record.
    if (car.bodyGoodsId > 0 && g.id == car.bodyGoodsId) body = &g;
  }
  // Without a body the basic fields are still sent, but no holes.
  if (body == nullptr) return;
  auto addHoles = [&](int kind, const std::vector<int>& holeIds,
                      google::protobuf::RepeatedPtrField<msg::ROLE_CAR_HOLE_INFO>* list) {
    for (int holeId : holeIds) {
      msg::ROLE_CAR_HOLE_INFO* hole = list->Add();
      hole->set_holeid(holeId);
      // An empty hole is still listed, with its id alone.
      if (const CarHole* filled = car.Filled(kind, holeId)) {
        hole->set_goodsinstanceid(filled->goodsInstanceId);
        hole->set_angle(filled->angle);
      }
    }
  };
  addHoles(kWeapon, body->holes.weapon, out.mutable_weaponholes());
  addHoles(kAssist, body->holes.assist, out.mutable_assitweaponholes());
  addHoles(kWheel, body->holes.wheel, out.mutable_wheelholes());
}

void FillChest(const ChestRecord& chest, std::int64_t nowMs, msg::ROLE_CHEST_INFO& out) {
  out.set_chestprimaryid(chest.chestId);
  out.set_chesttemplateid(chest.templateId);
  out.set_state(chest.StateAt(nowMs));
  // A locked chest sends 0 whatever time it stores. This test reads the stored state, not the one
  // computed for nowMs.
  out.set_openingmills(chest.state == kLocked ? 0 : chest.openingMs);
  // No crown is sent as -1, not 0.
  out.set_crownprimaryid(chest.crownId > 0 ? chest.crownId : -1);
  out.set_pisiton(chest.position);
}

void FillCrown(const CrownRecord& crown, msg::ROLE_CROWM_INFO& out) {
  out.set_crownprimaryid(crown.crownId);
  out.set_templateid(crown.templateId);
  out.set_pisiton(crown.position);
}

// Unlike FillCar, this needs no goods list: the target carries its own holes and parts, and parts
// are named by component id instead of goods instance.
void FillTargetCar(const TargetCar& car, msg::TARGET_CAR_INFO& out) {
  out.set_roleid(car.roleId);
  out.set_carinstanceid(car.carId);
  out.set_carname(car.carName);
  out.set_carbodyid(car.bodyTemplate);
  out.set_rolename(car.roleName);
  auto addHoles = [&](int kind, const std::vector<int>& holeIds,
                      google::protobuf::RepeatedPtrField<msg::TARGET_CAR_HOLE_INFO>* list) {
    for (int holeId : holeIds) {
      msg::TARGET_CAR_HOLE_INFO* hole = list->Add();
      hole->set_holeid(holeId);
      hole->set_goodstype(kind);
      // Kind and hole must both match. If two parts name the same hole, the later one overwrites
      // the earlier.
      for (const MountedPart& part : car.parts) {
        if (part.kind != kind || part.holeId != holeId) continue;
        hole->set_goodsid(part.componentId);
        hole->set_angle(part.angle);
      }
    }
  };
  addHoles(kWeapon, car.holes.weapon, out.mutable_weaponholes());
  addHoles(kWheel, car.holes.wheel, out.mutable_wheelholes());
  addHoles(kAssist, car.holes.assist, out.mutable_assitholes());
}

}  // namespace server
