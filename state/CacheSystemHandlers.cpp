// What the server messages change in the player-state store.
#include "engine/log/Log.h"
#include "framework/core/GameManager.h"
#include "framework/ui/AtomUI.h"
#include "state/CacheSystem.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/LogicAssemblyEntity.h"
#include "vehicle/VehicleTypes.h"

// The template row is looked up once, here. Assigning ChestTemplateId later would leave ChestLib
// on the old row.
MyChest::MyChest(const Msg::ROLE_CHEST_INFO& info)
    : ChestPrimaryId(info.chestprimaryid()),
      ChestTemplateId(info.chesttemplateid()),
      Position(info.pisiton()),
      Status(static_cast<ChestStatus>(info.state())),
      UnlockingTimestamp(info.openingmills() > 0 ? info.openingmills() : 0),
      CrownPrimaryId(info.crownprimaryid()),
      ChestLib(ChestGetManager::Instance().getChestGet(info.chesttemplateid(), ChestGetManager::ChestGetType::chestType)) {}

// The position is reduced to a flag: 1 and 4 give IsUsed true, 0 and 5 give false. Which chest
// holds the crown can be told only from the chest's CrownPrimaryId.
MyCrown::MyCrown(const Msg::ROLE_CROWM_INFO& info)
    : CrownPrimaryId(info.crownprimaryid()),
      CrownTemplateId(info.templateid()),
      IsUsed(info.pisiton() >= 1 && info.pisiton() <= 4),
      CrownLib(CrownManager::Instance().getCrown(info.templateid(), CrownManager::CrownType::crownID)) {}

namespace {

// Without a game manager the event is dropped; it is not queued for later.
void Dispatch(Global_Event id, const engine::Values& values = {}) {
  if (GameManager* gm = Atom::GMR()) gm->DispatcherGlobalEvent(id, values);
}

template <class M>
void LogState(const char* prefix, const M& msg) {
  engine::Log::Info(prefix + std::to_string(msg.state()) + "  errorTipsInfo:" + msg.errortipsinfo());
}

}  // namespace

// Each value is taken without asking whether the message set it. A protobuf getter returns the
// field's default when it is unset, so a partial message would reset the fields it omits rather
// than keep them.
void CacheSystem::HandleRoleInfoRsp(const Msg::SC_ROLE_INFO_MSG_2100& msg) {
  User.roleID = msg.roleid();
  User.roleName = msg.rolename();
  User.sex = msg.sex();
  User.level = msg.level();
  User.currExp = msg.currexp();
  User.diamond = msg.diamond();
  User.gold = msg.gold();
  User.activeBeginnerEventID = msg.beginner();
  User.battleCarGuid = msg.selectcarinstanceid();
  engine::Log::Info("msg.SelectCarInstanceId:" + std::to_string(msg.selectcarinstanceid()));
}

void CacheSystem::HandleUpdateMoneyRsp(const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102& msg) {
  User.diamond = msg.diamond();
  User.gold = msg.gold();
}

// Replaces the whole stored record for the id, or adds it. Nothing is merged field by field, so a
// name set by HandleChangeCarNameRspMsg lasts only until the next full record brings its own.
void CacheSystem::AddOrUpdateCar(const Msg::ROLE_CAR_INFO& car) { cars[car.carinstanceid()] = car; }

// Gives the stored record itself, not a copy, or null for an unknown id. A later record for the
// same car shows through the pointer.
const Msg::ROLE_CAR_INFO* CacheSystem::GetCar(std::int32_t carInstanceId) const {
  auto it = cars.find(carInstanceId);
  return it == cars.end() ? nullptr : &it->second;
}

// Merges the list into the store: a car that the message does not name stays as it was.
void CacheSystem::HandleRoleCarListRspMsg(const Msg::SC_ROLE_CAR_LIST_MSG_2200& msg) {
  for (const auto& car : msg.cars()) AddOrUpdateCar(car);
}

void CacheSystem::HandleCreateRoleCarRspMsg(const Msg::SC_CREATE_ROLE_CAR_MSG_2201& msg) {
  const Msg::ROLE_CAR_INFO& car = msg.rolecarinfo();
  // Stored before the events go out, so that a listener calling GetCar with the event's id finds
  // the new car. The creation event precedes the body event because the second refers to the car
  // announced by the first.
  AddOrUpdateCar(car);
  Dispatch(Global_Event::GE_CreateCar, {car.carinstanceid()});
  Dispatch(Global_Event::GE_InstallComponent,
           {car.carinstanceid(), EComponent_Type::CT_VehicleBody, car.carbodyid()});
}

void CacheSystem::HandleUpdateRoleCarRspMsg(const Msg::SC_UPDATE_ROLE_CAR_MSG_2202& msg) {
  AddOrUpdateCar(msg.rolecarinfo());
}

// This reply and the three after it are only logged. They change neither the cars nor the items;
// those follow from the car and goods records.
void CacheSystem::HandleInstallComponentRspMsg(const Msg::SC_INSTALL_COMPONENT_MSG_2203& msg) {
  LogState("安装部件消息返回 state:", msg);
}
void CacheSystem::HandleUnInstallComponentRspMsg(const Msg::SC_UNINSTALL_COMPONENT_MSG_2204& msg) {
  LogState("卸载部件消息返回 state:", msg);
}
void CacheSystem::HandleRotateComponentRspMsg(const Msg::SC_UPDATE_ANGLE_MSG_2205& msg) {
  LogState("旋转部件消息返回 state:", msg);
}
void CacheSystem::HandleCheckComponentRspMsg(const Msg::SC_ROLE_GOODS_SEE_MSG_2303& msg) {
  LogState("查看部件消息返回 state:", msg);
}

void CacheSystem::HandleChangeCarNameRspMsg(const Msg::SC_CHANGE_CAR_NAME_MSG_2206& msg) {
  auto it = cars.find(msg.carinstanceid());
  // Only the name in the stored record changes; a reply for an unknown car adds nothing.
  if (it != cars.end()) it->second.set_carname(msg.carname());
}

void CacheSystem::HandleChangeBattleCarRspMsg(const Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207& msg) {
  User.battleCarGuid = msg.carinstanceid();
  engine::Log::Info("更改出战车消息返回 CarInstanceId:" + std::to_string(msg.carinstanceid()));
}

// A second record of an entry keeps the first one's creation time; install data come only
// with a record that carries them.
void CacheSystem::ApplyGoods(const Msg::ROLE_GOODS_INFO& goods) {
  const auto type = static_cast<ItemType>(goods.goodstype());
  // The key is type and instance id together, so equal ids under two types are two entries. The
  // flag added is true only for the first record: if that one has creation time 100 and a second
  // has 200, the entry keeps 100 while its count and other plain values are replaced.
  auto [it, added] = items.try_emplace({type, goods.id()});
  ItemData& item = it->second;
  item.guid = goods.id();
  item.itemType = type;
  // Without a table row the bag tab is left alone: Invaild on a new entry, the earlier value on a
  // known one.
  if (const ItemTypes* row = ItemTypesManager::Instance().getItemTypes(goods.goodstype(), ItemTypesManager::ItemTypesType::itemType)) {
    item.bagType = static_cast<BagType>(row->type);
  }
  item.id = goods.goodsid();
  item.count = goods.goodsnum();
  item.validTime = goods.vaildtime();
  item.isNew = goods.newstate() == 1;
  if (added) item.createTime = goods.createtime();
  if (goods.goodstype() >= 1 && goods.goodstype() <= 4) {
    // Made once and then kept, so a record without install data leaves the last car and hole ids
    // standing. Before any install data arrive, both are -1.
    if (!item.componentData) item.componentData.emplace();
    if (goods.has_componentinstallinfo()) {
      item.componentData->installCarId = goods.componentinstallinfo().installcarid();
      item.componentData->installHoleId = goods.componentinstallinfo().installholeid();
    }
    if (goods.has_carbodyholeinfo()) {
      const Msg::CAR_BODY_HOLE_INFO& holes = goods.carbodyholeinfo();
      // The emplace discards the earlier hole lists, so the three lists always come from one
      // record. A record without hole data keeps the old ones.
      CarBodyHoleData& data = item.componentData->carBodyHoleData.emplace();
      data.weaponHoleIDs.assign(holes.weaponholes().begin(), holes.weaponholes().end());
      data.assistHoleIDs.assign(holes.assitweaponholes().begin(), holes.assitweaponholes().end());
      data.wheelHoleIDs.assign(holes.wheelholes().begin(), holes.wheelholes().end());
    }
    // Every record of the item gives the part fresh attributes from the tables.
    ItemComponentData& part = *item.componentData;
    // Cleared first, so that no category from an earlier record can remain if the lookup does not
    // set one.
    part.kind = part.subType = 0;
    LogicAssemblyEntity::PartCategory(static_cast<EComponent_Type>(type), item.id, part.kind, part.subType);
    // Runs last, because it receives the whole item and by now the id, kind and subType are filled
    // in.
    AttrCalulateUtility::AddItemComponentPropertys(item);
  }
}

// The pointer is valid only while the entry exists. A delete message, or a sale that uses up the
// count, erases the entry, so look it up again after such messages instead of keeping the pointer.
const ItemData* CacheSystem::GetItemData(ItemType type, std::int32_t guid) const {
  auto it = items.find({type, guid});
  return it == items.end() ? nullptr : &it->second;
}

// Adds and updates only; an owned item missing from the list is not removed. Removal comes from
// the delete and sale messages.
void CacheSystem::HandleSyncItemRspMsg(const Msg::SC_ROLE_GOODS_LIST_MSG_2300& msg) {
  for (const auto& goods : msg.rolegoods()) ApplyGoods(goods);
}

void CacheSystem::HandleDeleteItemRspMsg(const Msg::SC_DELETE_ROLE_GOODS_MSG_2301& msg) {
  items.erase({static_cast<ItemType>(msg.goodstype()), msg.id()});
}

void CacheSystem::HandleAddOrUpdateItemRspMsg(const Msg::SC_UPDATE_ROLE_GOODS_MSG_2302& msg) {
  ApplyGoods(msg.rolegoods());
}

void CacheSystem::HandleSaleItemRspMsg(const Msg::SC_SELL_GOODS_MSG_2305& msg) {
  for (const auto& sold : msg.sellsussgoodsinfos()) {
    auto it = items.find({static_cast<ItemType>(sold.goodstype()), sold.goodsinstanceid()});
    if (it == items.end()) continue;
    // The reply carries the number sold, not the number left. From a count of 5, a sale of 3
    // leaves 2; a further sale of 2 gives 0 and the entry is erased. A count below zero ends the
    // same way.
    it->second.count -= sold.sellnum();
    if (it->second.count < 1) items.erase(it);
  }
}

void CacheSystem::HandleChestListMsg(const Msg::SC_ROLE_CHEST_LIST_MSG_2500& msg) {
  for (int position = 1; position <= 4; ++position) {
    std::optional<MyChest>& slot = chests[static_cast<std::size_t>(position - 1)];
    // Emptied before the search, so a position the message does not mention ends up empty instead
    // of keeping its old chest.
    slot.reset();
    for (const auto& chest : msg.chests()) {
      if (chest.pisiton() != position) continue;
      slot.emplace(chest);
      break;
    }
  }
}

const std::optional<MyChest>& CacheSystem::GetMyChestByPosition(int position) const {
  // The result is a reference, so a position outside 1 to 4 needs a lasting empty object to refer
  // to. Positions are one-based and the array zero-based: position 4 reads index 3.
  static const std::optional<MyChest> none;
  if (position < 1 || position > 4) return none;
  return chests[static_cast<std::size_t>(position - 1)];
}

void CacheSystem::HandleCrownListMsg(const Msg::SC_ROLE_CROWN_MSG_2501& msg) {
  crowns.clear();
  for (const auto& crown : msg.crowninfo()) crowns.emplace_back(crown);
}

void CacheSystem::ShowServerErrorCode(const std::string& code) {
  const ErrorMessage* row = ErrorMessageManager::Instance().getErrorMessage(code, ErrorMessageManager::ErrorMessageType::errorid);
  // A missing row and a row whose text key has no UI text both end as an empty optional, so they
  // share the log line below and neither shows a tip.
  std::optional<std::string> text = row ? AtomUI::GetUI_Text(row->text) : std::nullopt;
  if (!text) {
    engine::Log::Error("服务器下发了错误码表里不存在的ID:" + code);
    return;
  }
  ShowTips(*text);
}
