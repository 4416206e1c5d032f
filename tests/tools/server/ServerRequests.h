/*
 * Turns plain arguments into the protobuf request messages that server tests send, so that a test
 * reads as a list of actions. Each helper fills a fresh message and returns it by value, with no
 * shared state and no required order of calls. Nothing is checked here, so a test can build a
 * request with ids or counts the server should refuse. A sale takes two steps: its entries are
 * built one by one and then gathered into the request.
 */
#pragma once
// The requests of the garage, the bag and the loot screen, built as the client builds them.
#include <string>
#include <vector>

#include "net/Messages.h"

namespace server_requests {

// Goods types and part kinds.
constexpr int kBody = 1, kWeapon = 2, kAssist = 3, kWheel = 4;

// Goods come before the hole here, while Turn takes the hole before the goods. All of them are
// plain ints, so a swapped pair compiles without a warning.
inline Msg::CS_INSTALL_COMPONENT_MSG_1203 Install(int car, int type, int goods, int hole, int angle = 0) {
  Msg::CS_INSTALL_COMPONENT_MSG_1203 m;
  m.set_carinstanceid(car);
  m.set_installtype(type);
  m.set_installgoodsid(goods);
  m.set_installholeid(hole);
  m.set_angle(angle);
  return m;
}

// The part is named by its hole alone; no goods id is sent.
inline Msg::CS_UNINSTALL_COMPONENT_MSG_1204 TakeOff(int car, int type, int hole) {
  Msg::CS_UNINSTALL_COMPONENT_MSG_1204 m;
  m.set_carinstanceid(car);
  m.set_uninstalltype(type);
  m.set_uninstallholeid(hole);
  return m;
}

inline Msg::CS_UPDATE_ANGLE_MSG_1205 Turn(int car, int type, int hole, int goods, int angle) {
  Msg::CS_UPDATE_ANGLE_MSG_1205 m;
  m.set_carinstanceid(car);
  m.set_holetype(type);
  m.set_holeid(hole);
  m.set_goodsinstanceid(goods);
  m.set_angle(angle);
  return m;
}

inline Msg::CS_CREATE_ROLE_CAR_MSG_1201 CreateCar(int body, const std::string& name, int grid) {
  Msg::CS_CREATE_ROLE_CAR_MSG_1201 m;
  m.set_carbodyid(body);
  m.set_carname(name);
  m.set_cargridid(grid);
  return m;
}

inline Msg::CS_CHANGE_CAR_NAME_MSG_1206 Rename(int car, const std::string& name) {
  Msg::CS_CHANGE_CAR_NAME_MSG_1206 m;
  m.set_carinstanceid(car);
  m.set_carname(name);
  return m;
}

inline Msg::CS_UPDATE_ROLE_BATTLE_CAR_MSG_1207 Battle(int car, int grid) {
  Msg::CS_UPDATE_ROLE_BATTLE_CAR_MSG_1207 m;
  m.set_carinstanceid(car);
  m.set_cargrid(grid);
  return m;
}

inline Msg::SELL_GOOS_INFO Sold(int goods, int type, int count) {
  Msg::SELL_GOOS_INFO entry;
  entry.set_goodsinstanceid(goods);
  entry.set_goodstype(type);
  entry.set_sellnum(count);
  return entry;
}

// The sell type is fixed at 1. The entries are copied in the given order, and an empty list gives
// a request without entries.
inline Msg::CS_SELL_GOODS_MSG_1305 Sale(const std::vector<Msg::SELL_GOOS_INFO>& entries) {
  Msg::CS_SELL_GOODS_MSG_1305 sale;
  sale.set_selltype(1);
  for (const auto& e : entries) *sale.add_sellgoodsinfos() = e;
  return sale;
}

inline Msg::CS_ROLE_GOODS_SEE_MSG_1303 Seen(int goods, int type) {
  Msg::CS_ROLE_GOODS_SEE_MSG_1303 seen;
  seen.set_goodsinstanceid(goods);
  seen.set_goodstype(type);
  return seen;
}

inline Msg::CS_UNLOCK_CHEST_MSG_1500 Unlock(int chest) {
  Msg::CS_UNLOCK_CHEST_MSG_1500 m;
  m.set_chestprimaryid(chest);
  return m;
}

inline Msg::CS_OPEN_CHEST_BOX_MSG_1502 Open(int chest, int type) {
  Msg::CS_OPEN_CHEST_BOX_MSG_1502 m;
  m.set_chestprimaryid(chest);
  m.set_opentype(type);
  return m;
}

// Takes the crown first and the chest second; both are ints.
inline Msg::CS_ADD_CROWN_TO_CHEST_MSG_1503 Place(int crown, int chest) {
  Msg::CS_ADD_CROWN_TO_CHEST_MSG_1503 m;
  m.set_crownprimaryid(crown);
  m.set_chestprimaryid(chest);
  return m;
}

inline Msg::CS_ABANDON_CROWN_REQ_1504 Abandon(int crown) {
  Msg::CS_ABANDON_CROWN_REQ_1504 m;
  m.set_crownprimaryid(crown);
  return m;
}

}  // namespace server_requests
