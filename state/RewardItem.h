#pragma once
// The reward records of the pop-ups: one reward entry as the reward panel takes
// it (a value type: lists hold copies), and one reward as the tournament screen
// shows it in its reward rows.
#include <cstdint>
#include <string>

#include "tables/meta/MetaTables.h"

struct RewardItem {
  RewardItem() = default;
  RewardItem(std::int32_t id, ItemType type, std::int32_t count, bool isCrownAdd)
      : Id(id), Type(type), Count(count), IsCrownAdd(isCrownAdd) {}
  RewardItem(const RewardItem& item) = default;
  RewardItem& operator=(const RewardItem& item) = default;
  bool operator==(const RewardItem&) const = default;

  /// A part's componentID for the part types; not read for gold.
  std::int32_t Id = 0;
  /// Body, Weapon, Assist, Wheel or Gold.
  ItemType Type = ItemType::Invaild;
  /// The gold sum for gold, the number of units for a part.
  std::int32_t Count = 0;
  /// Added by a crown placed on the chest; carried, not shown.
  bool IsCrownAdd = false;
};

class RewardData {
 public:
  /// Icon sprite name in the lobby's icon atlas; "Icon_Other_Coin" for gold.
  std::string image;
  /// The part's user-interface name and description; empty for gold.
  std::string name;
  std::string des;
  /// Amount; set by the caller from the reward definition.
  std::int32_t count = 0;
  /// The part's stars.
  std::int32_t star = 0;
  /// A gold reward (a press on it shows no detail).
  bool isGold = false;
};
