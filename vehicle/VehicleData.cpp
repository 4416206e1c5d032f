/*
 * Puts one kind's part list in hole order; parts that share a hole keep the order they were added
 * in.
 */
#include "vehicle/VehicleData.h"

#include <algorithm>

void VehicleData::SortComponents(EComponent_Type eType) {
  if (!componentsDataList) return;
  auto it = componentsDataList->find(eType);
  if (it == componentsDataList->end()) return;
  std::stable_sort(it->second.begin(), it->second.end(),
                   [](const auto& a, const auto& b) { return a->holeID < b->holeID; });
}
