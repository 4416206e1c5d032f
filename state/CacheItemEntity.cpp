/*
 * Holds the player's goods as one list per goods type and answers the screens' questions about
 * them. Server records enter through the Handle methods and end in AddOrUpdateItem, DeleteItem or
 * SaleItem; for parts, the record is completed from the part tables before the attribute step
 * runs. Lists built for the screens share the item objects with the store, so a later update shows
 * in them too. The Send methods only build requests and leave the store as it is until a reply
 * arrives.
 */
#include "state/CacheItemEntity.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "engine/log/Log.h"
#include "framework/core/Base.h"
#include "net/Messages.h"
#include "net/NetSystem.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/LogicAssemblyEntity.h"

namespace {

// This is a range test, so it relies on the part types standing together in ItemType, from Body to
// Wheel.
bool IsPartType(ItemType type) { return type >= ItemType::Body && type <= ItemType::Wheel; }

std::string Str(std::int64_t v) { return std::to_string(v); }

const ItemTypes* ItemTypesRow(ItemType type) {
  return ItemTypesManager::Instance().getItemTypes(static_cast<int>(type), ItemTypesManager::ItemTypesType::itemType);
}

// The error of a part table without the template's row.
void LogMissingPartRow(ItemType type, std::int32_t componentID) {
  // The pointer is never used while null: each part type sets a text holding the {0} mark that is
  // replaced below, and other types return first.
  const char* format = nullptr;
  switch (type) {
    case ItemType::Body: format = "车身表里找不到id为{0}的数据"; break;
    case ItemType::Weapon: format = "武器表里找不到id为{0}的数据"; break;
    case ItemType::Assist: format = "辅助表里找不到id为{0}的数据"; break;
    case ItemType::Wheel: format = "轮子表里找不到id为{0}的数据"; break;
    default: return;
  }
  std::string text = format;
  text.replace(text.find("{0}"), 3, Str(componentID));
  engine::Log::Error(text);
}

}  // namespace

// ---- lookups and lists ---------------------------------------------------------------

std::optional<CacheItemEntity::PartRow> CacheItemEntity::GetPartRow(ItemType type, std::int32_t componentID) {
  // The four tables have different row types, so each is reduced to a PartRow. Bodies and wheels
  // get littleType 0 and rotateType -1. A part type without a row breaks out to the error below,
  // while goods that are no part return from the default case without logging.
  switch (type) {
    case ItemType::Body:
      if (const auto* r = GetCarBodyLib(componentID))
        return PartRow{r->subType, 0, r->componentStarLevel, r->componentQuality, -1, r->icon};
      break;
    case ItemType::Weapon:
      if (const auto* r = GetCarWeaponLib(componentID))
        return PartRow{r->subType, r->littleType, r->componentStarLevel, r->componentQuality, r->rotateType, r->icon};
      break;
    case ItemType::Assist:
      if (const auto* r = GetCarAssitWeaponLib(componentID))
        return PartRow{r->subType, r->littleType, r->componentStarLevel, r->componentQuality, r->rotateType, r->icon};
      break;
    case ItemType::Wheel:
      if (const auto* r = GetCarWheelLib(componentID))
        return PartRow{r->subType, 0, r->componentStarLevel, r->componentQuality, -1, r->icon};
      break;
    default: return std::nullopt;
  }
  LogMissingPartRow(type, componentID);
  return std::nullopt;
}

const ItemDataList* CacheItemEntity::FindList(ItemType itemType) const {
  for (const auto& [type, list] : _itemDataDictionary)
    if (type == itemType) return &list;
  return nullptr;
}

// The cast only takes off the const that FindList put on; this method is itself non-const, so the
// list may be changed.
ItemDataList* CacheItemEntity::GetItemList(ItemType itemType) { return const_cast<ItemDataList*>(FindList(itemType)); }

// Creates the list on first use, which gives the dictionary its order of first arrival. Appending
// can move the lists in memory, so a pointer got from GetItemList must not be kept across the
// arrival of a new type.
ItemDataList& CacheItemEntity::ListOf(ItemType itemType) {
  if (ItemDataList* list = GetItemList(itemType)) return *list;
  return _itemDataDictionary.emplace_back(itemType, ItemDataList{}).second;
}

ItemData* CacheItemEntity::GetItemData(ItemType itemType, std::int32_t guid) const {
  if (const ItemDataList* list = FindList(itemType)) {
    for (const auto& item : *list)
      if (item->guid == guid) return item.get();
  }
  return nullptr;
}

void CacheItemEntity::AddBagList(ItemType itemType, ItemDataList& list) const {
  if (const ItemDataList* items = FindList(itemType)) list.insert(list.end(), items->begin(), items->end());
}

// The returned list is a copy, so sorting it leaves the store's order alone, but its pointers lead
// to the stored items. Component joins the part types in a fixed order, Recently collects new
// items of every type, and other tabs give an empty list.
ItemDataList CacheItemEntity::GetBagList(BagType bagType) const {
  ItemDataList list;
  if (bagType == BagType::Component) {
    for (ItemType type : {ItemType::Body, ItemType::Weapon, ItemType::Assist, ItemType::Wheel}) AddBagList(type, list);
  } else if (bagType == BagType::Recently) {
    for (const auto& [type, items] : _itemDataDictionary)
      for (const auto& item : items)
        if (item->isNew) list.push_back(item);
  }
  return list;
}

// ---- sort orders ------------------------------------------------------------------------

void CacheItemEntity::SortItemList(ItemDataList* list) const {
  if (!list || list->size() < 2) return;
  // Each item's keys are read once, so every comparison sees the same keys: an order the sort
  // can rely on. A missing row or missing part data gives the key that sorts last.
  using Key = std::tuple<bool, int, int, int, int, int, int, std::int64_t, std::int32_t>;
  std::vector<std::pair<Key, std::shared_ptr<ItemData>>> keyed;
  keyed.reserve(list->size());
  for (const auto& item : *list) {
    const ItemTypes* typeRow = ItemTypesRow(item->itemType);
    if (!typeRow) engine::Log::Error("ItemTypes表找不到itemType:" + Str(static_cast<int>(item->itemType)) + " 的数据");
    const ItemComponentData* part = item->componentData ? &*item->componentData : nullptr;
    // The order row is looked up by goods type and part kind, so an item without part data can
    // have none and is logged below.
    const PartsOrder* orderRow = part ? FindPartsOrder(static_cast<int>(item->itemType), part->kind) : nullptr;
    if (!orderRow) {
      engine::Log::Error("PartsOrder表找不到big:" + Str(static_cast<int>(item->itemType)) +
                         " small:" + Str(part ? part->kind : 0) + " 的数据");
    }
    // Descending keys are negated so that the whole key sorts ascending.
    keyed.emplace_back(Key{!item->isNew, typeRow ? typeRow->priority : INT_MAX,
                           orderRow ? orderRow->smallOrder : INT_MAX, part ? -part->quality : INT_MAX,
                           part ? -part->star : INT_MAX, part ? -part->holeCount : INT_MAX,
                           part ? -static_cast<int>(part->randomAttrIDs.size()) : INT_MAX,
                           item->createTime == INT64_MIN ? INT64_MAX : -item->createTime, item->guid},
                       item);
  }
  // The tuple compares field by field, and the first difference decides. For two weapons of the
  // same newness and kind with qualities 4 and 2, the keys hold -4 and -2, so quality 4 comes
  // first. Newness leads the key, so a missing row only sets an item back among items of the same
  // newness. The guid at the end settles ties.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Writes the same pointers back in their new order; the list keeps its length and no item is
  // copied.
  for (std::size_t i = 0; i < keyed.size(); ++i) (*list)[i] = std::move(keyed[i].second);
}

void CacheItemEntity::SortItemListByTime(ItemDataList* list) const {
  if (!list || list->size() < 2) return;
  // Uses strict greater-than, as std::sort requires; items with equal times may end up in either
  // order.
  std::sort(list->begin(), list->end(), [](const auto& x, const auto& y) { return x->createTime > y->createTime; });
}

// ---- texts, icons and reward display ---------------------------------------------------------

std::optional<std::string> CacheItemEntity::GetItemNameOrDes(ItemType itemType, std::int32_t subType, bool isName) const {
  const ItemTypes* typeRow = ItemTypesRow(itemType);
  if (!typeRow) {
    engine::Log::Error("ItemTypes 表里没有 itemType:" + Str(static_cast<int>(itemType)) + " 的数据");
    return std::nullopt;
  }
  // Only types filed under the Component tab have texts in the order table, so other types return
  // none without an error.
  if (typeRow->type != static_cast<int>(BagType::Component)) return std::nullopt;
  const PartsOrder* orderRow = FindPartsOrder(static_cast<int>(itemType), subType);
  if (!orderRow) {
    engine::Log::Error("PartsOrder表里没有 big:" + Str(static_cast<int>(itemType)) + " small:" + Str(subType) + " 的数据");
    return std::nullopt;
  }
  return Base::GetUI_Text(isName ? orderRow->name : orderRow->partsDes);
}

std::string CacheItemEntity::GetItemIcon(ItemType itemType, std::int32_t itemID) const {
  // Gold has one icon whatever the id, so it is answered before any table is read.
  if (itemType == ItemType::Gold) return "Icon_Other_Coin";
  if (!IsPartType(itemType)) return "";
  const std::optional<PartRow> row = GetPartRow(itemType, itemID);
  return row ? row->icon : "";
}

RewardData CacheItemEntity::GetChampionRewardImg(ItemType itemType, std::int32_t id) const {
  RewardData data;
  if (itemType == ItemType::Gold) {
    data.image = "Icon_Other_Coin";
    data.isGold = true;
  } else if (IsPartType(itemType)) {
    // With no row the record keeps its default values, and GetPartRow has already logged the
    // error. The texts are looked up by the row's subType, not by the template id, so parts of one
    // kind share name and description.
    if (const std::optional<PartRow> row = GetPartRow(itemType, id)) {
      data.image = row->icon;
      data.name = GetItemNameOrDes(itemType, row->subType, true).value_or("");
      data.des = GetItemNameOrDes(itemType, row->subType, false).value_or("");
      data.star = row->star;
    }
  }
  return data;
}

const Component_CarBodyLib* CacheItemEntity::GetCarBodyLib(std::int32_t componentID) {
  return LogicAssemblyEntity::GetCarBodyLib(componentID);
}
const Component_WeaponLib* CacheItemEntity::GetCarWeaponLib(std::int32_t componentID) {
  return LogicAssemblyEntity::GetCarWeaponLib(componentID);
}
const Component_AssitWeaponLib* CacheItemEntity::GetCarAssitWeaponLib(std::int32_t componentID) {
  return LogicAssemblyEntity::GetCarAssitWeaponLib(componentID);
}
const Component_WheelLib* CacheItemEntity::GetCarWheelLib(std::int32_t componentID) {
  return LogicAssemblyEntity::GetCarWheelLib(componentID);
}

// ---- what the server messages change ------------------------------------------------------

void CacheItemEntity::HandleSyncItemRspMsg(const Msg::SC_ROLE_GOODS_LIST_MSG_2300& msg) {
  // The list is merged into the store: known items are updated and new ones added, but items
  // absent from the message stay.
  for (const auto& goods : msg.rolegoods()) AddOrUpdateItem(goods);
}

void CacheItemEntity::HandleAddOrUpdateItemRspMsg(const Msg::SC_UPDATE_ROLE_GOODS_MSG_2302& msg) {
  // The handler drops a reply without its record; a direct call without one changes nothing.
  if (msg.has_rolegoods()) AddOrUpdateItem(msg.rolegoods());
}

void CacheItemEntity::HandleDeleteItemRspMsg(const Msg::SC_DELETE_ROLE_GOODS_MSG_2301& msg) {
  DeleteItem(static_cast<ItemType>(msg.goodstype()), msg.id());
}

void CacheItemEntity::HandleSaleItemRspMsg(const Msg::SC_SELL_GOODS_MSG_2305& msg) { SaleItem(msg.sellsussgoodsinfos()); }

void CacheItemEntity::AddOrUpdateItem(const Msg::ROLE_GOODS_INFO& goodsInfo) {
  const auto type = static_cast<ItemType>(goodsInfo.goodstype());
  ItemDataList& list = ListOf(type);
  // Instance ids are compared only within one goods type, so the type and the id together identify
  // an item.
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i->guid == goodsInfo.id(); });
  std::shared_ptr<ItemData> item;
  if (found != list.end()) {
    // The existing object is updated in place, so screens that already hold it see the new values.
    item = *found;
  } else {
    // Instance id, type, bag, template and creation time are written once, here.
    item = std::make_shared<ItemData>();
    item->guid = goodsInfo.id();
    item->itemType = type;
    // The bag tab comes from the type table, not from the message. Without a row the error is
    // logged, the tab keeps its default and the item is still stored.
    if (const ItemTypes* row = ItemTypesRow(type)) {
      item->bagType = static_cast<BagType>(row->type);
    } else {
      engine::Log::Error("itemTypes表里没有 itemType：" + ItemTypeName(type) + " 的数据");
    }
    item->id = goodsInfo.goodsid();
    item->createTime = goodsInfo.createtime();
    list.push_back(item);
  }
  engine::Log::Info("类型:" + ItemTypeName(type) + " goodsInfo.Id:" + Str(goodsInfo.id()) +
                    " goodsInfo.GoodsId:" + Str(goodsInfo.goodsid()) + " goodsInfo.createTime:" + Str(goodsInfo.createtime()));
  item->count = goodsInfo.goodsnum();
  item->validTime = goodsInfo.vaildtime();
  item->isNew = goodsInfo.newstate() == 1;
  // Goods that are no part end here and get no part data from this method.
  if (!IsPartType(type)) return;
  if (!item->componentData) item->componentData.emplace();
  ItemComponentData& part = *item->componentData;
  // A record without install data leaves the earlier car and hole ids unchanged.
  if (goodsInfo.has_componentinstallinfo()) {
    part.installCarId = goodsInfo.componentinstallinfo().installcarid();
    part.installHoleId = goodsInfo.componentinstallinfo().installholeid();
    engine::Log::Info("installCarId:" + Str(part.installCarId) + " installHoleId:" + Str(part.installHoleId));
  }
  // Must run before the attribute step, so that the item passed on already carries the kind, stars
  // and quality of its row.
  InitItemComponentDate(*item);
  AttrCalulateUtility::AddItemComponentPropertys(*item);
  if (type == ItemType::Body && goodsInfo.has_carbodyholeinfo()) {
    const Msg::CAR_BODY_HOLE_INFO& holes = goodsInfo.carbodyholeinfo();
    // Reuses the hole data if there is any and creates it otherwise. The assign calls replace each
    // list whole, so repeated updates don't add the same holes twice.
    CarBodyHoleData& data = part.carBodyHoleData ? *part.carBodyHoleData : part.carBodyHoleData.emplace();
    data.weaponHoleIDs.assign(holes.weaponholes().begin(), holes.weaponholes().end());
    data.assistHoleIDs.assign(holes.assitweaponholes().begin(), holes.assitweaponholes().end());
    data.wheelHoleIDs.assign(holes.wheelholes().begin(), holes.wheelholes().end());
  }
}

void CacheItemEntity::InitItemComponentDate(ItemData& item) const {
  if (!item.componentData) return;
  const std::optional<PartRow> row = GetPartRow(item.itemType, item.id);
  // Without a table row the part keeps the values it had.
  if (!row) return;
  ItemComponentData& part = *item.componentData;
  part.kind = row->subType;
  // Only weapons and assists have a littleType in their tables, so for bodies and wheels subType
  // is left untouched.
  if (item.itemType == ItemType::Weapon || item.itemType == ItemType::Assist) part.subType = row->littleType;
  part.star = row->star;
  part.quality = row->quality;
  part.rotationType = row->rotateType;
  item.image = row->icon;
}

void CacheItemEntity::DeleteItem(ItemType itemType, std::int32_t guid) {
  ItemDataList* list = GetItemList(itemType);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [guid](const auto& i) { return i->guid == guid; });
  // Erasing drops only the store's share of the item; an object still held by a screen lives on.
  // The type's list stays in the dictionary even when it becomes empty.
  if (it != list->end()) list->erase(it);
}

void CacheItemEntity::SaleItem(const google::protobuf::RepeatedPtrField<Msg::SELL_GOOS_INFO>& entries) {
  for (const Msg::SELL_GOOS_INFO& sold : entries) {
    ItemDataList* list = GetItemList(static_cast<ItemType>(sold.goodstype()));
    if (!list) continue;
    // Each entry is searched afresh, because an earlier one may have erased an item and made
    // iterators into that list invalid.
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& i) { return i->guid == sold.goodsinstanceid(); });
    if (it == list->end()) continue;
    (*it)->count -= sold.sellnum();
    // An item with count 3 stays with 1 after 2 are sold and leaves after 3 are sold.
    if ((*it)->count < 1) list->erase(it);
  }
}

// ---- requests ------------------------------------------------------------------------------

void CacheItemEntity::SendCheckComponentMsg(ItemType itemType, std::int32_t itemID) {
  Msg::CS_ROLE_GOODS_SEE_MSG_1303 msg;
  msg.set_goodsinstanceid(itemID);
  msg.set_goodstype(static_cast<int>(itemType));
  SendMsg(msg);
}

void CacheItemEntity::SendSaleItemMsg(BagType bagType, ItemType itemType, std::int32_t itemID, std::int32_t count) {
  // Checks ownership only; the count is sent as given and not compared with what the player holds.
  if (!GetItemData(itemType, itemID)) {
    engine::Log::Error("出售物品错误，背包里没有此物品");
    return;
  }
  Msg::CS_SELL_GOODS_MSG_1305 msg;
  msg.set_selltype(static_cast<int>(bagType));
  Msg::SELL_GOOS_INFO* info = msg.add_sellgoodsinfos();
  info->set_goodsinstanceid(itemID);
  info->set_goodstype(static_cast<int>(itemType));
  info->set_sellnum(count);
  engine::Log::Info("客户端请求出售部件: 类型:" + ItemTypeName(itemType) + " guid:" + Str(itemID) + " 数量:" + Str(count) + "\n");
  // The stored count is not lowered here; that happens in SaleItem when the server's reply lists
  // the sold goods.
  SendMsg(msg);
}

void CacheItemEntity::SendSaleItemListMsg(BagType bagType, const ItemDataList& items) {
  Msg::CS_SELL_GOODS_MSG_1305 msg;
  msg.set_selltype(static_cast<int>(bagType));
  std::string line = "客户端请求出售部件: ";
  for (const auto& item : items) {
    if (!item) continue;
    Msg::SELL_GOOS_INFO* info = msg.add_sellgoodsinfos();
    info->set_goodsinstanceid(item->guid);
    info->set_goodstype(static_cast<int>(item->itemType));
    // One unit is sold per list entry, whatever the item's count, so a stack of 5 is asked to give
    // up 1.
    info->set_sellnum(1);
    line += "\n类型:" + ItemTypeName(item->itemType) + " guid:" + Str(item->guid) + " 数量:1";
  }
  // All entries are gathered into one log text and one message, so the server gets the whole list
  // in a single request.
  engine::Log::Info(line);
  SendMsg(msg);
}
