#pragma once
// The item store of the player-state store: every goods entry the server says
// the player owns, kept per goods type, with the lookups, bag lists, sort orders,
// display texts and icons the screens use, and the item-seen and sale requests.
// Only server messages change it; the store forwards every operation under the
// same name.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/BaseEntity.h"
#include "net/MsgFwd.h"
#include "state/CacheRecords.h"
#include "state/RewardItem.h"
#include "tables/vehicle_parts/VehiclePartTables.h"

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}

class CacheItemEntity : public BaseEntity {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  // ---- lookups and lists ----
  /// The entity's own list of the type, or none when no record of the type ever came.
  ItemDataList* GetItemList(ItemType itemType);
  /// The first item of the type with that instance id, or none.
  ItemData* GetItemData(ItemType itemType, std::int32_t guid) const;
  /// A new list of the items shown under the bag tab.
  ItemDataList GetBagList(BagType bagType) const;
  /// Appends the type's items, in list order, to the list.
  void AddBagList(ItemType itemType, ItemDataList& list) const;
  /// Every goods type received so far with its list, in the order the types first came.
  const std::vector<std::pair<ItemType, ItemDataList>>& ItemDataDictionary() const { return _itemDataDictionary; }

  // ---- sort orders (both strict weak orderings; the sort is not stable) ----
  /// Bag order: new first, then the type's priority, the kind's place, quality, stars, holes,
  /// random attributes (those descending), newer first, lower guid first. Items whose table rows
  /// or part data are missing are logged and sort after the others. None or fewer than two
  /// items: left alone.
  void SortItemList(ItemDataList* list) const;
  /// Newest first.
  void SortItemListByTime(ItemDataList* list) const;

  // ---- texts, icons and reward display ----
  /// The user-interface name (isName) or description of a part kind, or none.
  std::optional<std::string> GetItemNameOrDes(ItemType itemType, std::int32_t subType, bool isName) const;
  std::optional<std::string> GetItemName(ItemType itemType, std::int32_t subType) const {
    return GetItemNameOrDes(itemType, subType, true);
  }
  std::optional<std::string> GetItemDes(ItemType itemType, std::int32_t subType) const {
    return GetItemNameOrDes(itemType, subType, false);
  }
  /// Icon sprite name of a template: the part row's icon, "Icon_Other_Coin" for gold, empty else.
  std::string GetItemIcon(ItemType itemType, std::int32_t itemID) const;
  /// The display record of a reward; its count is left 0 for the caller.
  RewardData GetChampionRewardImg(ItemType itemType, std::int32_t id) const;
  /// What the store reads of a part row, whichever part table holds it.
  struct PartRow {
    std::int32_t subType = 0;
    std::int32_t littleType = 0;
    std::int32_t star = 0;
    std::int32_t quality = 0;
    /// -1 for bodies and wheels.
    std::int32_t rotateType = -1;
    std::string icon;
  };
  /// The row of the part type's table with that componentID; none (with the table's error) when
  /// it has none, and for goods that are no part.
  static std::optional<PartRow> GetPartRow(ItemType itemType, std::int32_t componentID);
  /// The part rows by componentID, or none.
  static const Component_CarBodyLib* GetCarBodyLib(std::int32_t componentID);
  static const Component_WeaponLib* GetCarWeaponLib(std::int32_t componentID);
  static const Component_AssitWeaponLib* GetCarAssitWeaponLib(std::int32_t componentID);
  static const Component_WheelLib* GetCarWheelLib(std::int32_t componentID);

  // ---- what the server messages change ----
  void HandleSyncItemRspMsg(const Msg::SC_ROLE_GOODS_LIST_MSG_2300& msg);
  void HandleAddOrUpdateItemRspMsg(const Msg::SC_UPDATE_ROLE_GOODS_MSG_2302& msg);
  void HandleDeleteItemRspMsg(const Msg::SC_DELETE_ROLE_GOODS_MSG_2301& msg);
  void HandleSaleItemRspMsg(const Msg::SC_SELL_GOODS_MSG_2305& msg);
  /// Adds the entry or updates the one with the same type and instance id.
  void AddOrUpdateItem(const Msg::ROLE_GOODS_INFO& goodsInfo);
  /// Removes the first item of the type with that instance id.
  void DeleteItem(ItemType itemType, std::int32_t guid);
  /// Lowers the counts of the sold items; an item whose count falls below 1 leaves.
  void SaleItem(const google::protobuf::RepeatedPtrField<Msg::SELL_GOOS_INFO>& entries);
  /// Fills the part data of a part item from its part row.
  void InitItemComponentDate(ItemData& item) const;

  // ---- requests ----
  /// Tells the server the player has looked at the item.
  void SendCheckComponentMsg(ItemType itemType, std::int32_t itemID);
  /// Sells count of one owned item; nothing is sent for an item not owned.
  void SendSaleItemMsg(BagType bagType, ItemType itemType, std::int32_t itemID, std::int32_t count);
  /// Sells one of each item of the list.
  void SendSaleItemListMsg(BagType bagType, const ItemDataList& items);

 private:
  ItemDataList& ListOf(ItemType itemType);
  const ItemDataList* FindList(ItemType itemType) const;

  std::vector<std::pair<ItemType, ItemDataList>> _itemDataDictionary;
};
