#pragma once
// Reads the player-state store across its goods types.
#include <cstddef>

#include "state/CacheSystem.h"

namespace testing_support {

/// The number of owned goods entries of every type the store holds.
inline std::size_t ItemCount(CacheSystem& cache) {
  std::size_t n = 0;
  for (int type : {-1, 0, 1, 2, 3, 4, 101})
    if (const ItemDataList* list = cache.GetItemList(static_cast<ItemType>(type))) n += list->size();
  return n;
}

}  // namespace testing_support
