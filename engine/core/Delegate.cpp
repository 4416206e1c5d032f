/*
 * Keeps the parts of Delegate that need the full Object type out of the header template.
 */
#include "engine/core/Delegate.h"

#include <atomic>

#include "engine/core/Object.h"

namespace engine::detail {

std::weak_ptr<const void> WeakOfObject(const Object* obj) {
  if (!obj) return {};
  return std::static_pointer_cast<const void>(obj->weak_from_this().lock());
}

bool IsReleasedObject(const Object* obj) { return !obj || obj->IsReleased(); }

// Starts at 1 because Delegate reads id 0 as "bound to a method".
std::uint64_t NextFunctionId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace engine::detail
