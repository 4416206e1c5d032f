#pragma once
// The records of the player-state store as the server messages fill them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/Messages.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/VehicleData.h"

class ComponentProperty;

/// The role record.
struct UserData {
  std::int32_t roleID = 0;
  std::string roleName;
  std::int32_t sex = 0;
  std::int32_t level = 0;
  std::int32_t currExp = 0;
  std::int32_t diamond = 0;
  std::int32_t gold = 0;
  std::int32_t activeBeginnerEventID = 0;
  std::int32_t battleCarGuid = 0;
  /// The role's cars, in the order they were first received.
  std::vector<std::shared_ptr<VehicleData>> carsList;
};

/// The part data of an owned item: where it is installed (-1: nowhere), its category and attributes.
struct ItemComponentData {
  std::int32_t installCarId = -1;
  std::int32_t installHoleId = -1;
  /// The part row's subType and littleType.
  std::int32_t kind = 0;
  std::int32_t subType = 0;
  /// Attribute-collection ids of the item's random attributes.
  std::vector<std::int32_t> randomAttrIDs;
  /// The hole lists of a body item.
  std::optional<CarBodyHoleData> carBodyHoleData;
  /// The part's attributes, shared with every car record and installed part made from the item.
  std::shared_ptr<ComponentProperty> property;
};

/// One owned goods entry.
struct ItemData {
  std::int32_t guid = 0;
  ItemType itemType = ItemType::Invaild;
  BagType bagType = BagType::Invaild;
  std::int32_t id = 0;
  std::int32_t count = 0;
  std::int64_t validTime = 0;
  bool isNew = false;
  std::int64_t createTime = 0;
  std::optional<ItemComponentData> componentData;  // part types 1 to 4 only
};

/// One sold entry of a sale reply.
struct SaleItem {
  std::int32_t itemID = 0;
  ItemType itemType = ItemType::Invaild;
  std::int32_t saleCount = 0;
};

enum class ChestStatus : int { Locked = 1, Unlocking = 2, Unlocked = 3 };

/// One chest slot.
struct MyChest {
  explicit MyChest(const Msg::ROLE_CHEST_INFO& info);
  std::int32_t ChestPrimaryId = 0;
  std::int32_t ChestTemplateId = 0;
  std::int32_t Position = 0;
  ChestStatus Status = ChestStatus::Locked;
  std::int64_t UnlockingTimestamp = 0;  // 0: no countdown
  std::int32_t CrownPrimaryId = -1;     // -1: no crown
  const ChestGet* ChestLib = nullptr;
};

/// One crown.
struct MyCrown {
  explicit MyCrown(const Msg::ROLE_CROWM_INFO& info);
  std::int32_t CrownPrimaryId = 0;
  std::int32_t CrownTemplateId = 0;
  bool IsUsed = false;
  const Crown* CrownLib = nullptr;
};
