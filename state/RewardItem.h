#pragma once
// One reward entry of the reward pop-up (a value type).
#include <cstdint>

#include "tables/meta/MetaTables.h"

struct RewardItem {
  RewardItem() = default;
  RewardItem(std::int32_t id, ItemType type, std::int32_t count, bool isCrownAdd)
      : Id(id), Type(type), Count(count), IsCrownAdd(isCrownAdd) {}

  std::int32_t Id = 0;
  ItemType Type = ItemType::Invaild;
  std::int32_t Count = 0;
  bool IsCrownAdd = false;
};
