#pragma once
// The records of the player-state store as the server messages fill them: the
// role, owned goods and their part data, sold entries, chest slots and crowns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Atom.h"
#include "net/MsgFwd.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/VehicleData.h"

class ComponentProperty;

/// The role record; made once with the store and never replaced.
struct UserData {
  std::int32_t roleID = 0;
  std::string roleName;
  std::int32_t sex = 0;
  std::int32_t level = 0;
  std::int32_t currExp = 0;
  std::int32_t diamond = 0;
  std::int32_t gold = 0;
  /// The guide event to start from after sign-in.
  std::int32_t activeBeginnerEventID = 0;
  /// Instance id of the car chosen for fights.
  std::int32_t battleCarGuid = 0;
  /// The role's cars, in the order they were first received; nothing removes or reorders them.
  std::vector<std::shared_ptr<VehicleData>> carsList;
};

/// The part data of an owned part item (types 1 to 4).
struct ItemComponentData {
  /// Instance id of the car the part is installed in; -1: none.
  std::int32_t installCarId = -1;
  /// Hole (a Public_HolePool holeSign) it is installed in; -1: none.
  std::int32_t installHoleId = -1;
  /// The part row's subType (the PartsOrder small key).
  std::int32_t kind = 0;
  /// The part row's littleType (weapons and assist weapons; 0 otherwise).
  std::int32_t subType = 0;
  /// Stars 0 to 5 (StarType).
  std::int32_t star = 0;
  /// Quality 1 to 5 (QualityType).
  std::int32_t quality = 0;
  /// Mount holes of a body item; written by the garage when it lists the item, 0 before.
  std::int32_t holeCount = 0;
  /// The part row's rotateType; -1 for bodies and wheels.
  std::int32_t rotationType = 0;
  /// Attribute-collection ids of the item's random attributes.
  std::vector<std::int32_t> randomAttrIDs;
  /// The part's attributes: a new object on every record of the item, shared with the parts
  /// installed from it at that moment.
  std::shared_ptr<ComponentProperty> property;
  /// The hole lists of a body item; none until a record carries them.
  std::optional<CarBodyHoleData> carBodyHoleData;
};

/// One owned goods entry.
struct ItemData {
  /// Server instance id; never changes.
  std::int32_t guid = 0;
  /// The bag tab (the ItemTypes row's type); never changes.
  BagType bagType = BagType::Invaild;
  /// Goods type, the key of the list holding the item; never changes.
  ItemType itemType = ItemType::Invaild;
  /// Template id (a part's componentID); never changes.
  std::int32_t id = 0;
  /// Number owned.
  std::int32_t count = 1;
  /// Not looked at yet (the last record's newState was 1).
  bool isNew = false;
  /// The last record's vaildTime; not read by the client.
  std::int64_t validTime = 0;
  /// Creation time of the entry's first record; greater is newer.
  std::int64_t createTime = 0;
  /// Icon sprite name of a part (the part row's icon); empty for other goods.
  std::string image;
  /// The part data; only for the part types 1 to 4.
  std::optional<ItemComponentData> componentData;
};

/// The items of one goods type, in the order they were first received.
using ItemDataList = std::vector<std::shared_ptr<ItemData>>;

/// One sold entry of a sale reply, as the screens receive it.
struct SaleItem {
  SaleItem(ItemType type, std::int32_t id, std::int32_t count) : itemID(id), itemType(type), saleCount(count) {}
  /// Goods instance id.
  std::int32_t itemID = 0;
  ItemType itemType = ItemType::Invaild;
  /// Number sold.
  std::int32_t saleCount = 0;
};

/// A chest's state as the server sends it (any other number is kept as sent).
enum class ChestStatus : int { Locked = 1, Unlocking = 2, Unlocked = 3 };

/// One occupied chest slot, with its countdown arithmetic against the server clock.
class MyChest : public Atom {
 public:
  explicit MyChest(const Msg::ROLE_CHEST_INFO& info);

  /// Server instance id, sent back in unlock, open and crown requests.
  std::int32_t ChestPrimaryId = 0;
  /// Chest template: the key of its ChestGet row (column chestType).
  std::int32_t ChestTemplateId = 0;
  /// Slot position 1 to 4 as the server gave it.
  std::int32_t Position = 0;
  ChestStatus Status = ChestStatus::Locked;
  /// Instance id of the crown placed on the chest; -1: none.
  std::int32_t CrownPrimaryId = -1;
  /// The template row; none when the table has no row for the template.
  const ChestGet* ChestLib = nullptr;

  /// Server time (ms since the epoch) at which unlocking ends; 0: no end time.
  std::int64_t UnlockingTimestamp() const { return _unlockingTimestamp; }
  /// Stores 0 for 0 or less.
  void UnlockingTimestamp(std::int64_t value) { _unlockingTimestamp = value > 0 ? value : 0; }

  /// Unlocked, or unlocking with its end on the device clock reached.
  bool IsUnlocked() const;
  void ChangeStatusUnlockingToUnlocked() { Status = ChestStatus::Unlocked; }
  /// Seconds left: of the countdown while unlocking with an end time, else the template's
  /// whole unlock time; never below 0.
  std::int32_t RemainingSeconds() const;
  /// The time left as text: with unit words while locked, the colon form while unlocking, empty
  /// otherwise.
  std::string TimeStr() const;
  /// Diamonds to open now: MinuteGold per started minute left (at least one minute).
  std::int32_t OpenCost() const;
  /// Diamonds per started minute: the Constant "minute_gold" (0 with an error without it).
  static std::int32_t MinuteGold();

 private:
  std::int64_t _unlockingTimestamp = 0;
};

/// One crown.
class MyCrown {
 public:
  explicit MyCrown(const Msg::ROLE_CROWM_INFO& info);

  std::int32_t CrownPrimaryId = 0;
  /// Crown template: the key of its Crown row (column crownID).
  std::int32_t CrownTemplateId = 0;
  /// Placed on a chest (the server gave it a position 1 to 4).
  bool IsUsed = false;
  /// The template row; none when the table has no row for the template.
  const Crown* CrownLib = nullptr;
};
