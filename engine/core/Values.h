#pragma once
// Loosely typed value arrays: an ordered array of values of mixed kinds that
// the receiver tests by type.
#include <any>
#include <cstddef>
#include <vector>

namespace engine {

using Value = std::any;
using Values = std::vector<std::any>;

/// The value at index as T, or nullptr when absent or of another type.
template <class T>
const T* ValueAt(const Values& values, std::size_t index) {
  if (index >= values.size()) return nullptr;
  return std::any_cast<T>(&values[index]);
}

}  // namespace engine
