#pragma once
// Hole id to a position or angles, kept in the order the holes were added:
// hole picking and the car height walk the holes in that order.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

class HoleMap {
 public:
  using Entry = std::pair<std::int32_t, engine::Vector3>;

  bool Contains(std::int32_t hole) const { return Find(hole) != nullptr; }
  /// The value of the hole, or none.
  const engine::Vector3* Find(std::int32_t hole) const {
    for (const Entry& e : entries_)
      if (e.first == hole) return &e.second;
    return nullptr;
  }
  /// Stores the value unless the hole is present (the first value stays); false when it was.
  bool Add(std::int32_t hole, const engine::Vector3& value) {
    if (Contains(hole)) return false;
    entries_.emplace_back(hole, value);
    return true;
  }
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  /// The entries in the order they were added.
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};
