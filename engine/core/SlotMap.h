#pragma once
// A keyed map that iterates in slot order: an insertion takes the slot most
// recently freed by a removal (last freed, first reused), otherwise a new slot
// after all used ones. Walks that callbacks can change go slot by slot
// (SlotCount, AtSlot): a removal leaves the other entries in their slots, so
// no entry is visited twice and none is skipped.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class SlotMap {
 public:
  using Entry = std::pair<const K, V>;

  /// Inserts or replaces the value of key (a replaced key keeps its slot).
  void Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      slots_[it->second]->second = std::move(value);
      return;
    }
    std::size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot].emplace(key, std::move(value));
    } else {
      slot = slots_.size();
      slots_.emplace_back(std::in_place, key, std::move(value));
    }
    index_.emplace(key, slot);
  }
  /// Inserts when the key is absent; returns false when it was present.
  bool Add(const K& key, V value) {
    if (Contains(key)) return false;
    Set(key, std::move(value));
    return true;
  }
  /// Removes key; returns false when absent.
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t slot = it->second;
    index_.erase(it);
    slots_[slot].reset();
    free_.push_back(slot);
    return true;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
  }
  /// Number of live entries.
  std::size_t Size() const { return index_.size(); }
  bool Empty() const { return index_.empty(); }
  void Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }
  /// Number of slots, used and free: the bound of a walk by slot.
  std::size_t SlotCount() const { return slots_.size(); }
  /// The entry in a slot (0 <= slot < SlotCount()), or nullptr for a free slot.
  Entry* AtSlot(std::size_t slot) { return slots_[slot] ? &*slots_[slot] : nullptr; }
  const Entry* AtSlot(std::size_t slot) const { return slots_[slot] ? &*slots_[slot] : nullptr; }
  /// Keys in slot order.
  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(index_.size());
    for (const auto& s : slots_)
      if (s) out.push_back(s->first);
    return out;
  }
  /// Calls fn(key, value) for every live entry in slot order; fn must not change the map.
  template <class F>
  void ForEach(F&& fn) {
    for (auto& s : slots_)
      if (s) fn(s->first, s->second);
  }

 private:
  std::vector<std::optional<Entry>> slots_;
  std::vector<std::size_t> free_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace engine
